#include "korvane/platform/render/draw_list.h"

#include <algorithm>
#include <glm/common.hpp>

namespace korvane::platform {

void DrawList::Add(const Mesh& mesh, const Matrix& localToWorld, const Paint& paint) {
  const Color tint = paint.material ? paint.tint * paint.material->tint() : paint.tint;
  const Matrix toScreen = m_WorldToScreen * localToWorld;
  const bool isBehindCamera = !(toScreen[3].w > 0);
  if (mesh.indices.empty() || tint.a <= 0 || isBehindCamera) return;

  const auto isVertex = [&](int index) { return index >= 0 && index < std::ssize(mesh.vertices); };
  if (mesh.indices.size() % 3 != 0 || !std::ranges::all_of(mesh.indices, isVertex)) {
    throw ArgumentException("The indices of a mesh are not triangles of its vertices.");
  }

  const bool isGrey = paint.material && paint.material->shading() == Material::Shading::Grey;
  const Batch* last = m_Batches.empty() ? nullptr : &m_Batches.back();
  if (!last || last->texture != paint.texture || last->isGrey != isGrey || last->clip != paint.clip) {
    m_Batches.push_back({paint.texture, isGrey, paint.clip});
  }
  Mesh& batch = m_Batches.back().mesh;
  batch.Append(mesh);

  const Vector2 origin = Vector2(toScreen[3]) / toScreen[3].w;
  const Vector2 shift = paint.snapToPixels ? glm::round(origin) - origin : Vector2(0);
  for (Vertex& vertex : std::span(batch.vertices).last(mesh.vertices.size())) {
    const Vector4 point = toScreen * Vector4(vertex.position, 0, 1);
    vertex.position = Vector2(point) / point.w + shift;
    Color& color = vertex.color = vertex.color * tint;
    if (isGrey) color.r = color.g = color.b = Luminance(color.r, color.g, color.b);
  }
}

}  // namespace korvane::platform
