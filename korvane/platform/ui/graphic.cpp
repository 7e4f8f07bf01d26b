/*
 * Collects graphics whose mesh is out of date and rebuilds them together in `RebuildDirty`.
 * Changes of state and size queue a graphic through `SetVerticesDirty`, and also tell the layout
 * and the hover test where these are affected. `Rebuild` fills the mesh, lets an `Outline` on the
 * same object extend it, and stores the texture for the canvas.
 */
#include "korvane/platform/ui/graphic.h"

#include <utility>

#include "korvane/platform/core/log.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/canvas.h"
#include "korvane/platform/ui/event_system.h"
#include "korvane/platform/ui/layout.h"

namespace korvane::platform {
namespace {

constinit std::vector<Ref<Graphic>> s_Dirty;

}  // namespace

void Graphic::Describe(Type<Graphic>& type) {
  type.Field("color", &Graphic::m_Color)
      .Field("material", &Graphic::m_Material)
      .Field("raycastTarget", &Graphic::m_RaycastTarget)
      .Field("maskable", &Graphic::m_Maskable)
      .Method("setColor", &Graphic::setColor);
}

Ref<Canvas> Graphic::canvas() const { return Canvas::RootOf(gameObject()); }

void Graphic::setRaycastTarget(bool isTarget) {
  if (std::exchange(m_RaycastTarget, isTarget) != isTarget) EventSystem::InvalidateHover();
}

void Graphic::SetVerticesDirty() {
  // The order of the tests matters: an inactive graphic must not be flagged as queued without
  // being in the list, or it would never be queued again. Enabling it queues it.
  if (isActiveAndEnabled() && !std::exchange(m_IsQueued, true)) s_Dirty.emplace_back(this);
}

void Graphic::Rebuild(CanvasUpdate update) {
  if (update != CanvasUpdate::PreRender) return;
  m_Renderer.mesh.Clear();
  OnPopulateMesh(m_Renderer.mesh);
  if (const Ref<Outline> outline = GetComponent<Outline>(); outline && outline->isActiveAndEnabled()) {
    outline->ModifyMesh(m_Renderer.mesh);
  }
  m_Renderer.texture = mainTexture();
}

void Graphic::OnPopulateMesh(Mesh& mesh) { mesh.AddRect(rectTransform().rect(), m_Color); }

void Graphic::OnEnable() {
  SetVerticesDirty();
  Layout::MarkDirty(gameObject());
  EventSystem::InvalidateHover();
}

void Graphic::OnDisable() {
  Layout::MarkDirty(gameObject());
  EventSystem::InvalidateHover();
}

// Moving alters what a pointer hits, but not the mesh, which is in the rectangle's own space.
void Graphic::OnTransformChanged() { EventSystem::InvalidateHover(); }

void Graphic::OnRectChanged() {
  SetVerticesDirty();
  Layout::MarkDirty(gameObject());
}

void Graphic::OnParentChanged() { SetVerticesDirty(); }

bool Graphic::RebuildDirty() {
  if (s_Dirty.empty()) return false;
  // The list is emptied first, so a graphic that becomes dirty during the rebuilding waits for the
  // next call.
  for (const Ref<Graphic>& graphic : std::exchange(s_Dirty, {})) {
    if (!graphic) continue;
    // Reset before the rebuild, so that the graphic can be queued again from within it.
    graphic->m_IsQueued = false;
    if (graphic->isActiveAndEnabled()) Log::Guard([&] { graphic->Rebuild(CanvasUpdate::PreRender); });
  }
  return true;
}

void Outline::Describe(Type<Outline>& type) {
  type.Field("effectColor", &Outline::m_EffectColor).Field("effectDistance", &Outline::m_EffectDistance);
}

void Outline::setEffectColor(Color color) {
  if (std::exchange(m_EffectColor, color) != color) RebuildGraphic();
}

void Outline::ModifyMesh(Mesh& mesh) const {
  // The original is appended last and so lies over its four shifted copies. A rectangle of 4
  // vertices becomes 20.
  const Mesh original = std::exchange(mesh, {});
  for (const Vector2& side : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, -1), Vector2(1, 1)}) {
    mesh.Append(original);
    for (Vertex& vertex : std::span(mesh.vertices).last(original.vertices.size())) {
      vertex.position += side * m_EffectDistance;
      // The rim fades with the graphic: an effect alpha of 0.5 on a vertex alpha of 0.5 gives
      // 0.25.
      vertex.color = m_EffectColor.WithAlpha(m_EffectColor.a * vertex.color.a);
    }
  }
  mesh.Append(original);
}

void Outline::RebuildGraphic() const {
  if (const Ref<Graphic> graphic = GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

}  // namespace korvane::platform
