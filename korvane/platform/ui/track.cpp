/*
 * Converts places on a track into anchors, and pointer positions into places.
 */
#include "korvane/platform/ui/track.h"

#include "korvane/platform/ui/rect_utility.h"

namespace korvane::platform {

void Track::Span(RectTransform& part, float from, float to) const {
  Vector2 min(0);
  Vector2 max(1);
  // From right to left, 0 to 0.3 becomes the anchors 0.7 to 1.
  min[axis()] = isReversed() ? 1 - to : from;
  max[axis()] = isReversed() ? 1 - from : to;
  part.setAnchorMin(min);
  part.setAnchorMax(max);
}

std::optional<float> Track::PlaceOf(const PointerEventData& pointer, const RectTransform& part) const {
  const RectTransform& area = part.parent()->gameObject().rectTransform();
  const auto local = RectUtility::ScreenToLocal(area, pointer.position, pointer.pointerPressRaycast.camera);
  const float length = area.rect().size()[axis()];
  if (!local || length <= 0) return std::nullopt;
  // At 150 along a length of 200 the place is 0.75, or 0.25 when reversed.
  const float place = (*local - area.rect().min())[axis()] / length;
  return isReversed() ? 1 - place : place;
}

}  // namespace korvane::platform
