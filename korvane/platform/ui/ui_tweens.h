#pragma once

#include "korvane/platform/tween/tween.h"

namespace korvane::platform {

class CanvasGroup;
class Graphic;
class Slider;

/// Tweens of the interface. Each has its first argument as its target, unless it says otherwise.
class UITweens {
 public:
  static Tween Fade(CanvasGroup& group, float alpha, float duration);
  /// Changes the alpha of the graphic's own colour.
  static Tween Fade(Graphic& graphic, float alpha, float duration);
  static Tween Value(Slider& slider, float value, float duration);

  /// Moves the colour of the graphic's canvas renderer on unscaled time, or at once without a duration. It
  /// is how controls show their states, so `Tweens::Kill` leaves it alone.
  static Tween Tint(Graphic& graphic, Color tint, float duration);
};

}  // namespace korvane::platform
