#pragma once

#include <array>

#include "korvane/platform/ui/graphic.h"
#include "korvane/platform/ui/layout.h"

namespace korvane::Charts {

/// The base of the charts: a graphic that asks nothing of automatic layout and takes every raycast.
class ChartBase : public MaskableGraphic, public ILayoutElement, public ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(Vector2, Ref<Camera>) const override { return true; }

 protected:
  using Corners = std::array<Vector2, 4>;

  static std::array<Vertex, 4> SetVbo(const Corners& vertices, const Corners& uvs, Color color) {
    std::array<Vertex, 4> quad;
    for (std::size_t i = 0; i < quad.size(); ++i) quad[i] = {vertices[i], color, uvs[i]};
    return quad;
  }
};

}  // namespace korvane::Charts
