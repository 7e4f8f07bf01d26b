/*
 * Keeps one position and changes it through `MoveTo`, which reports each value to the listener.
 * Three sources drive it: a drag while `m_Grip` is set, the tween in `m_Move`, and `Update`, which
 * carries on a fling or brings back a list beyond its end. A new drag, wheel step or `ScrollTo`
 * first kills the tween and clears the velocity, so that two sources do not pull at once.
 */
#include "korvane/platform/views/scroller.h"

#include <algorithm>
#include <cmath>

#include "korvane/platform/core/time.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/rect_utility.h"

namespace korvane::platform {
namespace {

/// The share of its speed that a flung list has left after a second.
constexpr float kDeceleration = 0.03f;
// In items a second; a slower fling is stopped.
constexpr float kSlowest = 0.05f;
/// A snap takes a fling as going on for this long.
constexpr float kFlingSeconds = 0.2f;
constexpr float kSettleSeconds = 0.3f;
/// How far the list follows a drag beyond its end.
constexpr float kStretch = 0.3f;
constexpr float kUnitsANotch = 48;

}  // namespace

void Scroller::Describe(Type<Scroller>& type) {
  type.Field("vertical", &Scroller::vertical)
      .Field("movementType", &Scroller::movementType)
      .Field("scrollSensitivity", &Scroller::scrollSensitivity)
      .Field("inertia", &Scroller::inertia)
      .Field("snap", &Scroller::snap)
      .Field("draggable", &Scroller::draggable);
}

void Scroller::setPosition(float position) {
  m_Move.Kill();
  m_Velocity = 0;
  MoveTo(position);
}

// Five items give a last position of 4. An empty list gives -1, which `SetMaxPosition` raises to
// 0.
void Scroller::SetTotalCount(int count) { SetMaxPosition(static_cast<float>(count) - 1); }

void Scroller::SetMaxPosition(float position) {
  m_MaxPosition = std::max(position, 0.f);
  // A drag is left alone even when the list shrinks under it; `Update` brings the list back after
  // the release.
  if (!isDragging() && Limit(m_Position) != m_Position) setPosition(Limit(m_Position));
}

void Scroller::ScrollTo(float position, float duration, Ease easing, Action<> onComplete) {
  m_Move.Kill();
  m_Velocity = 0;
  // Without a duration, `onComplete` runs before this call returns.
  if (duration <= 0) {
    MoveTo(Limit(position));
    return onComplete();
  }
  m_Move = Tweens::To(*this, &Scroller::position, &Scroller::MoveTo, Limit(position), duration)
               .SetEase(easing)
               .SetUnscaled()
               .OnComplete(std::move(onComplete));
}

void Scroller::OnBeginDrag(const PointerEventData& data) {
  if (!draggable) return;
  m_Move.Kill();
  m_Velocity = 0;
  m_LastPosition = m_Position;
  // Stays fixed for the whole drag. At position 2 with the pointer at 0.3 the grip is 2.3, and
  // moving the pointer to 0.1 asks for 2.2.
  m_Grip = m_Position + PointerPlace(data);
}

void Scroller::OnDrag(const PointerEventData& data) {
  if (!m_Grip) return;
  const float wanted = *m_Grip - PointerPlace(data);
  // With the end at 4 and 5 wanted, an elastic list goes to 4.3 and a clamped one stays at 4. An
  // unrestricted list has no limit, so it gets the full 5.
  MoveTo(std::lerp(Limit(wanted), wanted, movementType == MovementType::Elastic ? kStretch : 0));
}

void Scroller::OnEndDrag(const PointerEventData&) {
  if (!std::exchange(m_Grip, std::nullopt)) return;
  if (!inertia) m_Velocity = 0;
  // Released at 1.8 with a speed of 4, it aims for 2.6 and so comes to rest at item 3.
  if (snap) SnapTo(m_Position + m_Velocity * kFlingSeconds);
}

void Scroller::OnScroll(const PointerEventData& data) {
  const float notches = data.scrollDelta.x - data.scrollDelta.y;
  if (!draggable || isDragging() || notches == 0 || viewportLength() <= 0) return;
  // One event moves one item, however large its delta. It counts from the nearest item, so at 2.4
  // a forward step leads to 3 and at 2.6 to 4.
  if (snap) return SnapTo(std::round(m_Position) + std::copysign(1.f, notches));
  setPosition(Limit(m_Position + notches * kUnitsANotch / viewportLength() * scrollSensitivity));
}

void Scroller::Update() {
  const float seconds = Time::unscaledDeltaTime();
  // A frame without elapsed time would divide by zero below, and a running tween already moves the
  // position.
  if (seconds <= 0 || m_Move.isPlaying()) return;

  if (isDragging()) {
    const float moved = m_Position - std::exchange(m_LastPosition, m_Position);
    // Averages with the earlier speed, so that a single uneven frame does not decide the fling.
    m_Velocity = std::lerp(m_Velocity, moved / seconds, 0.5f);
  } else if (Limit(m_Position) != m_Position) {
    // `ScrollTo` limits its target, so passing the current position leads to the nearest end.
    ScrollTo(m_Position, kSettleSeconds);
  } else if (m_Velocity != 0) {
    const float wanted = m_Position + m_Velocity * seconds;
    // The power makes the slowdown independent of the frame rate: two steps of half a second leave
    // the same share as one of a second.
    m_Velocity *= std::pow(kDeceleration, seconds);
    if (std::abs(m_Velocity) < kSlowest || Limit(wanted) != wanted) m_Velocity = 0;
    MoveTo(Limit(wanted));
  }
}

void Scroller::MoveTo(float position) {
  // Checked before the assignment, so a failed call leaves the old position in place.
  if (!std::isfinite(position)) throw ArgumentException("A scroll position must be a number.");
  m_Position = position;
  m_OnValueChanged(position);
}

void Scroller::SnapTo(float position) {
  const float item = std::round(Limit(position));
  ScrollTo(item, kSettleSeconds);
  // The listener hears of the item as the move starts, not when it arrives.
  m_OnSelectionChanged(static_cast<int>(item));
}

float Scroller::Limit(float position) const {
  return movementType == MovementType::Unrestricted ? position : std::clamp(position, 0.f, m_MaxPosition);
}

float Scroller::PointerPlace(const PointerEventData& data) const {
  const auto point = RectUtility::ScreenToLocal(transform(), data.position, data.pointerPressRaycast.camera);
  if (!point || viewportLength() <= 0) return 0;
  // Local y grows upwards while the position grows downwards, hence the sign. In a viewport of 400
  // with a sensitivity of 4, 100 units make one item.
  return (vertical ? -point->y : point->x) / viewportLength() * scrollSensitivity;
}

}  // namespace korvane::platform
