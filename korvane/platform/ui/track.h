#pragma once

#include <optional>

#include "korvane/platform/core/rect_transform.h"
#include "korvane/platform/ui/pointer_events.h"

namespace korvane::platform {

/// The way in which the value of a slider or a scroll bar grows.
enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// The geometry that sliders and scroll bars share. A part travels along its parent's rectangle, on which
/// places run from 0 to 1 in the track's direction.
struct Track {
  int axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  }
  bool isReversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  }

  /// Anchors the part from one place to another, and across all of its parent.
  void Span(RectTransform& part, float from, float to) const;
  /// Where the pointer is, which may be beyond either end. Nothing on a track without a length.
  std::optional<float> PlaceOf(const PointerEventData& pointer, const RectTransform& part) const;

  Direction direction;
};

}  // namespace korvane::platform
