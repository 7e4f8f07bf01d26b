#pragma once

#include <memory>

#include "korvane/platform/ui/graphic.h"

namespace korvane {

/// A graphic that draws the mesh it is given.
class MeshGraphic : public MaskableGraphic {
 public:
  /// These setters rebuild nothing.
  const std::shared_ptr<const Mesh>& mesh() const { return m_Mesh; }
  void setMesh(std::shared_ptr<const Mesh> mesh) { m_Mesh = std::move(mesh); }
  const std::shared_ptr<const Texture>& texture() const { return m_Texture; }
  void setTexture(std::shared_ptr<const Texture> texture) { m_Texture = std::move(texture); }

  /// Shows them at once. `matchRectTransform` fits the rectangle and its pivot around the mesh.
  void Render(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Texture> texture,
              bool matchRectTransform);
  void Clear() { Render(nullptr, nullptr, false); }

  void Rebuild(CanvasUpdate update) override;

 private:
  std::shared_ptr<const Mesh> m_Mesh;
  std::shared_ptr<const Texture> m_Texture;
};

}  // namespace korvane
