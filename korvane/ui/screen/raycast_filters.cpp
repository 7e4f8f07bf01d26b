#include "korvane/ui/screen/raycast_filters.h"

#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/image.h"
#include "korvane/platform/ui/rect_utility.h"

namespace korvane {

void RectRaycastFilter::Describe(Type<RectRaycastFilter>& type) {
  type.Field("target", &RectRaycastFilter::m_Target);
}

bool RectRaycastFilter::IsRaycastLocationValid(Vector2 sp, Ref<Camera> eventCamera) const {
  if (!isActiveAndEnabled() || !m_Target) return true;
  return !RectUtility::ContainsScreenPoint(*m_Target, sp, eventCamera);
}

void IgnoreTransparentRaycast::Awake() {
  constexpr float kThreshold = 0.5f;
  const Ref<Image> image = GetComponent<Image>();
  if (image && image->sprite() && image->sprite()->texture()->isReadable()) {
    image->setAlphaHitTestMinimumThreshold(kThreshold);
  }
}

}  // namespace korvane
