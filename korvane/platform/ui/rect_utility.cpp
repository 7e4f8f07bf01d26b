/*
 * Converts points and rectangles between a transform's plane, its ancestors and the screen. Hit
 * tests take the screen point back into local space, where the rectangle is upright; bounds go the
 * other way, corner by corner through `BoundsOf`. An empty camera means that world x and y already
 * are screen pixels.
 */
#include "korvane/platform/ui/rect_utility.h"

#include <glm/common.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace korvane::platform {
namespace {

template <class Convert>
Rect BoundsOf(const Rect& rect, Convert convert) {
  // Starting from a real corner, not from zero, keeps the origin out of the bounds. All four
  // corners count, since a rotation can make any of them the outermost.
  Vector2 min = convert(rect.min());
  Vector2 max = min;
  for (const Vector2& corner : {Vector2(rect.x, rect.yMax()), rect.max(), Vector2(rect.xMax(), rect.y)}) {
    const Vector2 point = convert(corner);
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  return Rect::FromMinMax(min, max);
}

}  // namespace

std::optional<Vector2> RectUtility::ScreenToLocal(const Transform& transform, Vector2 screenPoint,
                                                  const Ref<Camera>& camera) {
  const Matrix toScreen =
      camera ? camera->worldToScreen() * transform.localToWorld() : transform.localToWorld();
  // Without z on either side, what is left maps the local plane onto the screen, and can be turned round.
  const auto column = [&](int i) { return Vector3(toScreen[i].x, toScreen[i].y, toScreen[i].w); };
  const glm::mat3 plane(column(0), column(1), column(3));
  // A plane seen edge on or scaled to nothing has no inverse.
  if (glm::determinant(plane) == 0) return std::nullopt;

  const Vector3 local = glm::inverse(plane) * Vector3(screenPoint, 1);
  // `local` is (x, y, 1) / w, so its z is 1 / w and dividing by it restores x and y. With w = 4 it
  // holds x / 4, y / 4 and 1 / 4. A z that is not positive means a point behind the camera.
  return local.z > 0 ? std::optional(Vector2(local) / local.z) : std::nullopt;
}

Vector2 RectUtility::LocalToScreen(const Transform& transform, Vector2 localPoint,
                                   const Ref<Camera>& camera) {
  const Vector3 world = transform.TransformPoint({localPoint, 0});
  return camera ? camera->WorldToScreenPoint(world) : Vector2(world);
}

bool RectUtility::ContainsScreenPoint(const RectTransform& transform, Vector2 screenPoint,
                                      const Ref<Camera>& camera) {
  const std::optional<Vector2> local = ScreenToLocal(transform, screenPoint, camera);
  return local && transform.rect().Contains(*local);
}

Rect RectUtility::ScreenBounds(const RectTransform& transform, const Ref<Camera>& camera) {
  return BoundsOf(transform.rect(), [&](Vector2 corner) { return LocalToScreen(transform, corner, camera); });
}

Rect RectUtility::BoundsIn(const Transform& space, const RectTransform& transform) {
  if (!transform.IsChildOf(space)) {
    return BoundsOf(transform.rect(), [&](Vector2 corner) {
      return Vector2(space.InverseTransformPoint(transform.TransformPoint({corner, 0})));
    });
  }
  // Climbing is exact, and works while something further up is scaled to nothing.
  return BoundsOf(transform.rect(), [&](Vector2 corner) {
    Vector3 point(corner, 0);
    // The check above ensures that the climb meets `space` before the parents run out.
    for (const Transform* each = &transform; each != &space; each = each->parent().get()) {
      // Scale, then rotation, then position: unrotated, (10, 0) at scale 2 and position (5, 0)
      // becomes (25, 0).
      point = each->localPosition() + each->localRotation() * (each->localScale() * point);
    }
    return Vector2(point);
  });
}

}  // namespace korvane::platform
