/*
 * Draws a sprite as up to nine slices whose borders keep their size while the middle stretches.
 * `CutsAlong` gives the four cuts of an axis, both in the rectangle and in the texture. The mesh
 * and the alpha test both use it, so a raycast looks up the pixel that is shown at that point.
 */
#include "korvane/platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/rect_utility.h"

namespace korvane::platform {
namespace {

// A sprite with twice the default pixels per unit gives 0.5, and is shown at half the size.
float UnitsPerPixel(const Sprite& sprite) { return Sprite::kDefaultPixelsPerUnit / sprite.pixelsPerUnit; }

/// The two borders of each axis together.
Vector2 BorderSize(const Sprite& sprite) {
  return {sprite.border[0] + sprite.border[2], sprite.border[1] + sprite.border[3]};
}

}  // namespace

void Image::Describe(Type<Image>& type) {
  type.Base<Graphic>()
      .Field("sprite", &Image::m_Sprite)
      .Field("borderScale", &Image::m_BorderScale)
      .Summary("Makes the corners of a sliced sprite larger or smaller.")
      .Field("alphaHitTestMinimumThreshold", &Image::m_AlphaHitTestMinimumThreshold)
      .Summary("Raycasts miss the pixels whose alpha is below it.");
}

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
  // The layout depends on the sprite through `PreferredSize`, so it is only disturbed by a real
  // change.
  if (Change(m_Sprite, std::move(sprite))) Layout::MarkDirty(gameObject());
}

void Image::SetNativeSize() {
  const Sprite* sprite = shownSprite();
  if (!sprite) return;
  // With both anchors in one place, the size delta is the size itself and no longer an addition to
  // the parent's.
  rectTransform().setAnchorMax(rectTransform().anchorMin());
  rectTransform().setSizeDelta(sprite->rect.size() * UnitsPerPixel(*sprite));
}

std::shared_ptr<const Texture> Image::mainTexture() const {
  return shownSprite() ? shownSprite()->texture() : nullptr;
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, Ref<Camera> eventCamera) const {
  const Sprite* sprite = shownSprite();
  // Without a threshold, a sprite or readable pixels there is no alpha to compare, and the whole
  // rectangle counts.
  if (m_AlphaHitTestMinimumThreshold <= 0 || !sprite || !sprite->texture()->isReadable()) return true;
  const std::optional<Vector2> local = RectUtility::ScreenToLocal(transform(), screenPoint, eventCamera);
  if (!local) return false;
  if (!rectTransform().rect().Contains(*local)) return true;  // It is for a child that sticks out.

  glm::ivec2 pixel;
  for (int axis = 0; axis < 2; ++axis) {
    const auto [position, uv] = CutsAlong(axis);
    const float at = (*local)[axis];
    // Undoes the stretching slice by slice. With cuts at 0, 10, 90, 100 and uv 0, 0.25, 0.75, 1,
    // position 50 is halfway through the middle slice, so uv 0.5 and pixel 32 of 64.
    const int slice = at < position[1] ? 0 : at < position[2] ? 1 : 2;
    const float length = position[slice + 1] - position[slice];
    // A slice squeezed to nothing has no length to divide by.
    const float share = length > 0 ? (at - position[slice]) / length : 0;
    pixel[axis] =
        static_cast<int>(std::lerp(uv[slice], uv[slice + 1], share) * sprite->texture()->size()[axis]);
  }
  return sprite->texture()->GetPixel(pixel.x, pixel.y).a >= m_AlphaHitTestMinimumThreshold;
}

void Image::OnPopulateMesh(Mesh& mesh) {
  if (!shownSprite()) return Graphic::OnPopulateMesh(mesh);
  const Cuts x = CutsAlong(0);
  const Cuts y = CutsAlong(1);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Rect slice = Rect::FromMinMax({x.position[column], y.position[row]},
                                          {x.position[column + 1], y.position[row + 1]});
      // Without borders the outer slices are empty, and the sprite becomes a single rectangle.
      if (slice.width <= 0 || slice.height <= 0) continue;
      mesh.AddRect(slice, color(),
                   Rect::FromMinMax({x.uv[column], y.uv[row]}, {x.uv[column + 1], y.uv[row + 1]}));
    }
  }
}

Vector2 Image::PreferredSize() const {
  if (!m_Sprite) return {0, 0};
  const Vector2 borders = BorderSize(*m_Sprite);
  // A sliced sprite asks only for room for its corners, as its middle can stretch: borders of 8
  // all round give 16 by 16 at a scale of 1, however large the sprite is.
  return (borders == Vector2(0) ? m_Sprite->rect.size() : borders * m_BorderScale) * UnitsPerPixel(*m_Sprite);
}

// Needs a shown sprite; callers check for one first.
Image::Cuts Image::CutsAlong(int axis) const {
  const Sprite& sprite = *shownSprite();
  const Rect& rect = rectTransform().rect();

  // Corners that do not fit shrink alike both ways, so that round ones stay round.
  float scale = UnitsPerPixel(sprite) * m_BorderScale;
  // Looks at both axes whichever one is asked for, so both get the same scale. Borders of 20 + 20
  // in a width of 30 give 0.75, and corners of 15 each way. A negative size counts as 0.
  for (int each = 0; each < 2; ++each) {
    const float borders = BorderSize(sprite)[each];
    if (borders > 0) scale = std::min(scale, std::max(rect.size()[each], 0.f) / borders);
  }

  const auto cut = [&](const Rect& whole, float borderScale) {
    const float min = whole.min()[axis];
    const float max = whole.max()[axis];
    return Vector4(min, min + sprite.border[axis] * borderScale, max - sprite.border[axis + 2] * borderScale,
                   max);
  };
  // The texture's cuts use the borders unscaled, in pixels, and are then divided by its size:
  // borders of 16 in a sprite from 0 to 64 on a texture of 128 give 0, 0.125, 0.375 and 0.5.
  return {cut(rect, scale), cut(sprite.rect, 1) / sprite.texture()->size()[axis]};
}

void RawImage::Describe(Type<RawImage>& type) { type.Base<Graphic>().Field("texture", &RawImage::m_Texture); }

}  // namespace korvane::platform
