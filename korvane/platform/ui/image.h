#pragma once

#include "korvane/platform/render/sprite.h"
#include "korvane/platform/ui/graphic.h"
#include "korvane/platform/ui/layout.h"

namespace korvane::platform {

/// Shows a sprite, or without one a rectangle of its colour. A sprite with a border is stretched in nine
/// slices.
class Image : public Graphic, public ILayoutElement, public ICanvasRaycastFilter {
 public:
  static void Describe(Type<Image>& type);

  const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
  void setSprite(std::shared_ptr<Sprite> sprite);
  /// Shown in place of `sprite` while it is set: a control's look in one of its states.
  const std::shared_ptr<Sprite>& overrideSprite() const { return m_OverrideSprite; }
  void setOverrideSprite(std::shared_ptr<Sprite> sprite) { Change(m_OverrideSprite, std::move(sprite)); }

  /// Raycasts miss the pixels whose alpha is below it.
  float alphaHitTestMinimumThreshold() const { return m_AlphaHitTestMinimumThreshold; }
  void setAlphaHitTestMinimumThreshold(float alpha) { m_AlphaHitTestMinimumThreshold = alpha; }

  /// Gives the rectangle the sprite's own size. Without a sprite it does nothing.
  void SetNativeSize();

  std::shared_ptr<const Texture> mainTexture() const override;
  float preferredWidth() const override { return PreferredSize().x; }
  float preferredHeight() const override { return PreferredSize().y; }
  bool IsRaycastLocationValid(Vector2 screenPoint, Ref<Camera> eventCamera) const override;

 protected:
  void OnPopulateMesh(Mesh& mesh) override;

 private:
  /// The four cuts along one axis, in the rectangle and in the texture.
  struct Cuts {
    Vector4 position;
    Vector4 uv;
  };

  const Sprite* shownSprite() const { return m_OverrideSprite ? m_OverrideSprite.get() : m_Sprite.get(); }
  Vector2 PreferredSize() const;
  Cuts CutsAlong(int axis) const;

  std::shared_ptr<Sprite> m_Sprite;
  std::shared_ptr<Sprite> m_OverrideSprite;
  /// Makes the corners of a sliced sprite larger or smaller.
  float m_BorderScale = 1;
  float m_AlphaHitTestMinimumThreshold = 0;
};

/// Shows a whole texture, such as a video's or a camera's.
class RawImage : public Graphic {
 public:
  static void Describe(Type<RawImage>& type);

  const std::shared_ptr<Texture>& texture() const { return m_Texture; }
  void setTexture(std::shared_ptr<Texture> texture) { Change(m_Texture, std::move(texture)); }

  std::shared_ptr<const Texture> mainTexture() const override { return m_Texture; }

 private:
  std::shared_ptr<Texture> m_Texture;
};

}  // namespace korvane::platform
