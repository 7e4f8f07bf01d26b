#pragma once

#include <optional>

#include "korvane/platform/core/rect_transform.h"
#include "korvane/platform/render/camera.h"

namespace korvane::platform {

/// Between rectangles and the screen. The camera is the canvas's; it is empty for an overlay canvas.
class RectUtility {
 public:
  /// Nothing when the transform is scaled flat or lies behind the camera.
  static std::optional<Vector2> ScreenToLocal(const Transform& transform, Vector2 screenPoint,
                                              const Ref<Camera>& camera);
  static Vector2 LocalToScreen(const Transform& transform, Vector2 localPoint, const Ref<Camera>& camera);

  static bool ContainsScreenPoint(const RectTransform& transform, Vector2 screenPoint,
                                  const Ref<Camera>& camera);

  /// The upright rectangle around the transform's, in screen pixels.
  static Rect ScreenBounds(const RectTransform& transform, const Ref<Camera>& camera);
  /// The same in the local space of `space`.
  static Rect BoundsIn(const Transform& space, const RectTransform& transform);
};

}  // namespace korvane::platform
