#include "korvane/platform/render/sprite_renderer.h"

#include "korvane/platform/core/type.h"

namespace korvane::platform {

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
  type.Base<Renderer>().Field("sprite", &SpriteRenderer::m_Sprite).Field("color", &SpriteRenderer::m_Color);
}

void SpriteRenderer::Draw(DrawList& list) {
  if (!m_Sprite) return;
  const Vector2 size = m_Sprite->rect.size() / m_Sprite->pixelsPerUnit;
  Mesh mesh;
  mesh.AddRect(Rect::FromMinMax(-m_Sprite->pivot * size, (1.f - m_Sprite->pivot) * size), m_Color,
               m_Sprite->uv());
  list.Add(mesh, transform().localToWorld(), {m_Sprite->texture(), sharedMaterial().get()});
}

}  // namespace korvane::platform
