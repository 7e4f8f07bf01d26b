#pragma once

#include <array>
#include <vector>

#include "korvane/platform/core/math.h"

namespace korvane::platform {

struct Vertex {
  Vector2 position;
  Color color;
  /// From (0, 0) at the texture's lower left corner to (1, 1).
  Vector2 uv;
};

/// Flat triangles, and the means to build them. Later triangles are drawn over earlier ones.
struct Mesh {
  static constexpr Rect kWholeTexture{0, 0, 1, 1};

  void Clear();
  /// The corners go round the quad, either way.
  void AddQuad(const std::array<Vertex, 4>& corners);
  void AddRect(const Rect& rect, Color color, const Rect& uv = kWholeTexture);
  /// Adds the triangles of another mesh.
  void Append(const Mesh& other);

  /// The smallest rectangle around the vertices.
  Rect bounds() const;

  std::vector<Vertex> vertices;
  /// Three to a triangle.
  std::vector<int> indices;
};

}  // namespace korvane::platform
