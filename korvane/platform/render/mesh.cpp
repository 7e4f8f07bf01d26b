#include "korvane/platform/render/mesh.h"

#include <glm/common.hpp>

namespace korvane::platform {

void Mesh::Clear() {
  vertices.clear();
  indices.clear();
}

void Mesh::AddQuad(const std::array<Vertex, 4>& corners) {
  const int first = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), corners.begin(), corners.end());
  indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void Mesh::AddRect(const Rect& rect, Color color, const Rect& uv) {
  AddQuad({{{rect.min(), color, uv.min()},
            {{rect.x, rect.yMax()}, color, {uv.x, uv.yMax()}},
            {rect.max(), color, uv.max()},
            {{rect.xMax(), rect.y}, color, {uv.xMax(), uv.y}}}});
}

void Mesh::Append(const Mesh& other) {
  const int first = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (const int index : other.indices) indices.push_back(first + index);
}

Rect Mesh::bounds() const {
  if (vertices.empty()) return {};
  Vector2 min = vertices[0].position;
  Vector2 max = min;
  for (const Vertex& vertex : vertices) {
    min = glm::min(min, vertex.position);
    max = glm::max(max, vertex.position);
  }
  return Rect::FromMinMax(min, max);
}

}  // namespace korvane::platform
