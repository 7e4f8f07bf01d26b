/*
 * Builds the mesh of a polyline: one quad for each pair of neighbouring points that differ, and
 * another at each bend. Fewer than two points add nothing.
 */
#include "korvane/platform/ui/line_renderer.h"

#include "korvane/platform/core/type.h"

namespace korvane::platform {

void UILineRenderer::Describe(Type<UILineRenderer>& type) {
  type.Base<Graphic>()
      .Field("points", &UILineRenderer::m_Points)
      .Field("thickness", &UILineRenderer::m_Thickness);
}

void UILineRenderer::OnPopulateMesh(Mesh& mesh) {
  const auto addQuad = [&](Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    mesh.AddQuad({{{a, color()}, {b, color()}, {c, color()}, {d, color()}}});
  };
  std::optional<Vector2> lastSide;
  for (std::size_t i = 1; i < m_Points.size(); ++i) {
    const Vector2 from = m_Points[i - 1];
    const Vector2 to = m_Points[i];
    // Equal points have no direction to normalise. `lastSide` stays, so the next segment still
    // joins the last one drawn.
    if (from == to) continue;
    // From (0, 0) to (10, 0) at thickness 2 this is (0, 1).
    const Vector2 side = glm::normalize(Vector2(from.y - to.y, to.x - from.x)) * m_Thickness / 2.f;
    // A bevel closes the notch that two segments leave at a bend.
    if (lastSide) addQuad(from + *lastSide, from + side, from - *lastSide, from - side);
    addQuad(from - side, from + side, to + side, to - side);
    lastSide = side;
  }
}

}  // namespace korvane::platform
