#pragma once

#include "korvane/platform/render/renderer.h"
#include "korvane/platform/render/sprite.h"

namespace korvane::platform {

/// Shows a sprite in the world, with its pivot at the object's position.
class SpriteRenderer : public Renderer {
 public:
  static void Describe(Type<SpriteRenderer>& type);

  const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
  void setSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
  Color color() const { return m_Color; }
  void setColor(Color color) { m_Color = color; }

  void Draw(DrawList& list) override;

 private:
  std::shared_ptr<Sprite> m_Sprite;
  Color m_Color = kWhite;
};

}  // namespace korvane::platform
