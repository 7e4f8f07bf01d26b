/*
 * Hands a ready mesh, texture and colour straight to the canvas renderer.
 */
#include "korvane/ui/effects/mesh_graphic.h"

namespace korvane {

void MeshGraphic::Render(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Texture> texture,
                         bool matchRectTransform) {
  m_Mesh = std::move(mesh);
  m_Texture = std::move(texture);
  if (matchRectTransform && m_Mesh) {
    const Rect bounds = m_Mesh->bounds();
    rectTransform().setSizeDelta(bounds.size());
    // Skips a flat mesh, which would divide by 0. For a mesh from x = -20 to 80, the pivot is 0.5
    // - 30 / 100 = 0.2, which leaves 20 units to its left.
    if (bounds.width > 0 && bounds.height > 0)
      rectTransform().setPivot(0.5f - bounds.center() / bounds.size());
  }
  Rebuild(CanvasUpdate::PreRender);
}

void MeshGraphic::Rebuild(CanvasUpdate update) {
  MaskableGraphic::Rebuild(update);
  CanvasRenderer& renderer = canvasRenderer();
  if (renderer.cull) return;
  // An empty mesh replaces the old one, which would otherwise stay visible after `Clear`.
  renderer.mesh = m_Mesh ? *m_Mesh : Mesh();
  renderer.texture = m_Texture;
  renderer.color = color();
}

}  // namespace korvane
