/*
 * Derives a rectangle and a local position from anchors, pivot, offset and size, measured against
 * the parent's rectangle. The setters go through `Change`, which calls `FollowParent` on a new
 * value; that updates the cached `m_Rect` and goes on to the children only if it changed. The
 * position is not cached, but worked out on each call.
 */
#include "korvane/platform/core/rect_transform.h"

#include <utility>

#include "korvane/platform/core/type.h"

namespace korvane::platform {

void RectTransform::Describe(Type<RectTransform>& type) {
  type.Field("anchorMin", &RectTransform::m_AnchorMin)
      .Field("anchorMax", &RectTransform::m_AnchorMax)
      .Field("pivot", &RectTransform::m_Pivot)
      .Field("anchoredPosition", &RectTransform::m_AnchoredPosition)
      .Field("sizeDelta", &RectTransform::m_SizeDelta)
      .Field("rotation", &RectTransform::m_LocalRotation)
      .Field("scale", &RectTransform::m_LocalScale);
}

void RectTransform::SetSize(Vector2 size) {
  // Solves the size formula of `FollowParent` for `sizeDelta`: in a parent 200 wide, with anchors
  // at 0 and 1, a width of 150 gives -50.
  setSizeDelta(size - ParentRect().size() * (m_AnchorMax - m_AnchorMin));
}

Vector3 RectTransform::localPosition() const {
  return {AnchorPoint() + m_AnchoredPosition, m_LocalPosition.z};
}

void RectTransform::setLocalPosition(Vector3 position) {
  // The base keeps only z; x and y follow from the anchors.
  Transform::setLocalPosition({0, 0, position.z});
  setAnchoredPosition(Vector2(position) - AnchorPoint());
}

void RectTransform::FollowParent() {
  // Must precede the early return, since the position can change while the rectangle stays the
  // same.
  MarkMoved();
  const Vector2 size = ParentRect().size() * (m_AnchorMax - m_AnchorMin) + m_SizeDelta;
  const Rect rect{-size.x * m_Pivot.x, -size.y * m_Pivot.y, size.x, size.y};
  if (std::exchange(m_Rect, rect) == rect) return;

  gameObject().Notify(&Component::OnRectChanged);
  for (const auto& child : gameObject().children()) child->transform().FollowParent();
}

void RectTransform::Change(Vector2& field, Vector2 value) {
  if (std::exchange(field, value) != value) FollowParent();
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
  // The size goes first because the next line reads it. Offsets (10, 10) and (110, 60) with a
  // pivot of 0.5 give size (100, 50) and position (60, 35).
  setSizeDelta(max - min);
  setAnchoredPosition(min + m_SizeDelta * m_Pivot);
}

Rect RectTransform::ParentRect() const {
  const GameObject* above = gameObject().parent();
  const auto* transform = above ? dynamic_cast<const RectTransform*>(&above->transform()) : nullptr;
  // Without a parent rectangle the anchors have no effect, and the size is just `sizeDelta`.
  return transform ? transform->m_Rect : Rect();
}

Vector2 RectTransform::AnchorPoint() const {
  const Rect parent = ParentRect();
  return parent.min() + parent.size() * (m_AnchorMin + (m_AnchorMax - m_AnchorMin) * m_Pivot);
}

}  // namespace korvane::platform
