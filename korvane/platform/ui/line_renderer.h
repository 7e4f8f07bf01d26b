#pragma once

#include "korvane/platform/ui/graphic.h"

namespace korvane::platform {

/// A line through points of its rectangle's own space.
class UILineRenderer : public Graphic {
 public:
  static void Describe(Type<UILineRenderer>& type);

  const std::vector<Vector2>& points() const { return m_Points; }
  void setPoints(std::vector<Vector2> points) { Change(m_Points, std::move(points)); }
  float thickness() const { return m_Thickness; }

 protected:
  void OnPopulateMesh(Mesh& mesh) override;

 private:
  std::vector<Vector2> m_Points;
  float m_Thickness = 2;
};

}  // namespace korvane::platform
