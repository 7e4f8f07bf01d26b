#pragma once

#include "korvane/platform/render/texture.h"

namespace korvane::platform {

/// A part of a texture. A ".png" or ".jpg" file is a sprite of the whole picture; a ".sprite" file says more:
///
///     { "texture": { "asset": "Atlas" }, "rect": [0, 0, 64, 64], "border": [16, 16, 16, 16],
///       "pivot": [0.5, 0.5], "pixelsPerUnit": 100, "readable": true }
class Sprite : public Asset {
 public:
  /// At this density one pixel of a sprite is one unit of a canvas.
  static constexpr float kDefaultPixelsPerUnit = 100;

  /// Throws `ArgumentException` without a texture.
  explicit Sprite(std::shared_ptr<Texture> texture);
  explicit Sprite(const AssetFile& file);

  const std::shared_ptr<Texture>& texture() const { return m_Texture; }
  /// `rect` as a share of the texture.
  Rect uv() const { return Rect::FromMinMax(rect.min() / m_Texture->size(), rect.max() / m_Texture->size()); }

  /// In pixels, from the texture's lower left corner.
  Rect rect;
  /// The pixels at the left, bottom, right and top that keep their size when an image stretches the rest.
  Vector4 border{0};
  Vector2 pivot{0.5f};
  float pixelsPerUnit = kDefaultPixelsPerUnit;

 private:
  std::shared_ptr<Texture> m_Texture;
};

}  // namespace korvane::platform
