/*
 * Moves the content by changing its anchored position, and derives all else from where its bounds
 * then lie against the viewport. Drags, the wheel and coasting each work out a shift, correct it
 * with `Overshoot` and apply it through `Move`; scroll bars set a place directly through
 * `SetNormalizedPosition`. `LateUpdate` runs the coasting, then compares bounds and view with the
 * last frame's, and only on a change updates the bars and raises the event. The bars are updated
 * without notification, so they do not drive the content in turn.
 */
#include "korvane/platform/ui/scroll_rect.h"

#include <algorithm>
#include <glm/common.hpp>

#include "korvane/platform/core/time.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/layout.h"
#include "korvane/platform/ui/rect_utility.h"

namespace korvane::platform {
namespace {

/// How quickly content springs back to an edge, and a drag's speed follows the pointer's; each by the second.
constexpr float kSpringRate = 14;
constexpr float kSpeedFollowRate = 20;
/// Pulled beyond an edge, content moves by this share of the pull at first, and ever less.
constexpr float kStretch = 0.55f;
// Slower than this, in units a second, coasting stops for good.
constexpr float kRestingSpeed = 1;
// In units: nearer to an edge than this, the spring closes the gap in one step.
constexpr float kRestingDistance = 0.1f;
// Keeps the handle large enough to grab when the content is very long.
constexpr float kSmallestHandle = 0.08f;

}  // namespace

void ScrollRect::Describe(Type<ScrollRect>& type) {
  type.Field("content", &ScrollRect::m_Content)
      .Field("viewport", &ScrollRect::m_Viewport)
      .Field("horizontalScrollbar", &ScrollRect::m_HorizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::m_VerticalScrollbar)
      .Field("horizontal", &ScrollRect::m_Horizontal)
      .Field("vertical", &ScrollRect::m_Vertical)
      .Field("movementType", &ScrollRect::m_MovementType)
      .Field("inertia", &ScrollRect::m_Inertia)
      .Field("decelerationRate", &ScrollRect::m_DecelerationRate)
      .Field("scrollSensitivity", &ScrollRect::m_ScrollSensitivity)
      .Field("onValueChanged", &ScrollRect::onValueChanged);
}

Vector2 ScrollRect::normalizedPosition() const {
  Vector2 position(0, 1);
  if (!m_Content) return position;
  const Rect bounds = ContentBounds();
  const Rect& view = viewport().rect();
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = (bounds.size() - view.size())[axis];
    // With the view from 0 to 100 and content from -50 to 250, 200 units are hidden and the
    // position is 50 / 200 = 0.25. An axis with nothing to hide keeps its default, which also
    // avoids a division by zero.
    if (hidden > kRestingDistance) position[axis] = (view.min() - bounds.min())[axis] / hidden;
  }
  return position;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  const auto pointer = RectUtility::ScreenToLocal(viewport(), data.position, data.pointerPressRaycast.camera);
  if (!m_Content || !pointer) return;
  m_DraggingPointer = data.pointerId;
  // Keeps the content under the same spot of the pointer for the whole drag.
  m_Grip = m_Content->anchoredPosition() - *pointer;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  const auto pointer = RectUtility::ScreenToLocal(viewport(), data.position, data.pointerPressRaycast.camera);
  if (!m_Content || !pointer || m_DraggingPointer != data.pointerId) return;

  // The full way to where the pointer wants the content, not the step since the last event, so
  // what an edge held back is not lost when the pointer returns.
  const Vector2 shift = *pointer + m_Grip - m_Content->anchoredPosition();
  const Vector2 back = Overshoot(shift);
  const Vector2 view = glm::max(viewport().rect().size(), Vector2(1));
  // `back` points inwards, so its negative is the pull. A pull of 20 in a view of 100 shows as 11
  // / 1.11, about 9.9; however long the pull, the result stays below the view's size.
  const Vector2 stretch = -back * kStretch / (1.f + glm::abs(back) * kStretch / view);
  Move(shift + back + (m_MovementType == MovementType::Elastic ? stretch : Vector2(0)));
}

void ScrollRect::OnEndDrag(const PointerEventData& data) {
  if (m_DraggingPointer == data.pointerId) m_DraggingPointer.reset();
}

void ScrollRect::OnScroll(const PointerEventData& data) {
  if (!m_Content) return;
  Vector2 shift = -data.scrollDelta * m_ScrollSensitivity;
  // The y part is dropped later by `Move`, as that axis is not free.
  if (!m_Vertical) shift.x -= shift.y;  // Most wheels turn one way only.
  StopMovement();
  // The wheel stops hard at an edge, even when the movement is elastic.
  Move(shift + Overshoot(shift));
}

void ScrollRect::OnEnable() {
  if (m_HorizontalScrollbar)
    m_HorizontalScrollbar->onValueChanged.Add({this, &ScrollRect::FollowHorizontalBar});
  if (m_VerticalScrollbar) m_VerticalScrollbar->onValueChanged.Add({this, &ScrollRect::FollowVerticalBar});
  if (m_Content) UpdateScrollbars(ContentBounds());
}

void ScrollRect::OnDisable() {
  // Each listener must match the one that `OnEnable` added, or the bar would go on moving disabled
  // content.
  if (m_HorizontalScrollbar)
    m_HorizontalScrollbar->onValueChanged.Remove({this, &ScrollRect::FollowHorizontalBar});
  if (m_VerticalScrollbar) m_VerticalScrollbar->onValueChanged.Remove({this, &ScrollRect::FollowVerticalBar});
  m_DraggingPointer.reset();
  StopMovement();
}

void ScrollRect::LateUpdate() {
  if (!m_Content) return;
  const float seconds = Time::unscaledDeltaTime();
  if (!isDragging()) {
    Coast(seconds);
  } else if (seconds > 0) {
    const Vector2 speed = (m_Content->anchoredPosition() - m_LastPosition) / seconds;
    // Smoothing keeps one jerky frame from deciding the speed at release. At 60 frames a second, a
    // third of the difference is taken over each frame.
    m_Velocity = glm::mix(m_Velocity, speed, std::min(seconds * kSpeedFollowRate, 1.f));
  }
  m_LastPosition = m_Content->anchoredPosition();

  const Rect bounds = ContentBounds();
  if (bounds == m_LastBounds && viewport().rect() == m_LastView) return;
  m_LastBounds = bounds;
  m_LastView = viewport().rect();
  UpdateScrollbars(bounds);
  onValueChanged.Invoke(normalizedPosition());
}

Rect ScrollRect::ContentBounds() const {
  const Rect bounds = RectUtility::BoundsIn(viewport(), *m_Content);
  const Vector2 missing = glm::max(viewport().rect().size() - bounds.size(), Vector2(0));
  const Vector2 pivot = m_Content->pivot();
  // Content smaller than the view is padded to its size, away from the pivot. At a height of 60 in
  // a view of 100 with pivot y 1, all 40 go below, so the content rests at the top.
  return Rect::FromMinMax(bounds.min() - missing * pivot, bounds.max() + missing * (1.f - pivot));
}

Vector2 ScrollRect::Overshoot(Vector2 shift) const {
  if (m_MovementType == MovementType::Unrestricted) return {0, 0};
  const Rect bounds = ContentBounds();
  const Rect& view = viewport().rect();
  // With the view from 0 to 100 and content from 0 to 300, a shift of 20 gives -20. As the bounds
  // are never smaller than the view, at most one of the two terms counts on an axis.
  return glm::min(view.min() - bounds.min() - shift, 0.f) + glm::max(view.max() - bounds.max() - shift, 0.f);
}

void ScrollRect::Move(Vector2 shift) {
  m_Content->setAnchoredPosition(m_Content->anchoredPosition() + shift * freeAxes());
}

void ScrollRect::Coast(float seconds) {
  // A power of the time makes the slowing independent of the frame rate: at a rate of 0.135, half
  // a second leaves about 0.37.
  m_Velocity *= m_Inertia ? std::pow(m_DecelerationRate, seconds) : 0;
  Vector2 shift = m_Velocity * seconds;
  const Vector2 back = Overshoot(shift);
  // The share of the overshoot that is left after this frame. Zero, for clamped content, brings it
  // back at once and ends its speed.
  const float springLeft = m_MovementType == MovementType::Elastic ? std::exp(-kSpringRate * seconds) : 0;

  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(back[axis]) > kRestingDistance / 10) {
      // An exponential return would never quite arrive, so the last bit is taken whole.
      const bool isNearlyBack = std::abs(back[axis]) < kRestingDistance;
      shift[axis] += back[axis] * (isNearlyBack ? 1 : 1 - springLeft);
      m_Velocity[axis] *= springLeft;
    }
    if (std::abs(m_Velocity[axis]) < kRestingSpeed) m_Velocity[axis] = 0;
  }
  Move(shift);
}

void ScrollRect::SetNormalizedPosition(int axis, float position) {
  if (!m_Content) return;
  const Rect bounds = ContentBounds();
  const Rect& view = viewport().rect();
  Vector2 place = m_Content->anchoredPosition();
  // Puts the content's lower edge `position` times the hidden length below the view's: 50 units
  // for 0.25 of 200. `Move` is not used, so this also works on an axis that is closed to drags.
  place[axis] += (view.min() - (bounds.size() - view.size()) * position - bounds.min())[axis];
  m_Content->setAnchoredPosition(place);
  m_Velocity[axis] = 0;
}

void ScrollRect::FollowHorizontalBar(float value) {
  // A reversed bar counts from the other end: its 0.25 is the content's 0.75. `UpdateScrollbars`
  // mirrors the same way.
  SetNormalizedPosition(0, Track{m_HorizontalScrollbar->direction()}.isReversed() ? 1 - value : value);
}

void ScrollRect::FollowVerticalBar(float value) {
  SetNormalizedPosition(1, Track{m_VerticalScrollbar->direction()}.isReversed() ? 1 - value : value);
}

void ScrollRect::UpdateScrollbars(const Rect& bounds) {
  const Vector2 position = normalizedPosition();
  for (int axis = 0; axis < 2; ++axis) {
    const Ref<Scrollbar>& bar = axis == 0 ? m_HorizontalScrollbar : m_VerticalScrollbar;
    if (!bar) continue;
    const float length = bounds.size()[axis];
    // A view of 100 on a length of 400 gives 0.25; on 5000 the 0.02 is raised to the smallest
    // handle.
    bar->setSize(length > 0 ? std::max(viewport().rect().size()[axis] / length, kSmallestHandle) : 1);
    bar->SetValueWithoutNotify(Track{bar->direction()}.isReversed() ? 1 - position[axis] : position[axis]);
  }
}

}  // namespace korvane::platform
