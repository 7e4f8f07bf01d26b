/*
 * Builds the tweens with which a window scales and a canvas group fades. The two for coming in set
 * their own starting value, while the two for going out start from whatever value they find, so a
 * hide that interrupts a show goes on from there without a jump.
 */
#pragma once

#include "korvane/platform/tween/tween.h"
#include "korvane/platform/ui/canvas_group.h"
#include "korvane/platform/ui/ui_tweens.h"

namespace korvane {

/// How panels, sub panels and windows come and go. All of it runs on unscaled time.
class PanelMotion {
 public:
  static constexpr auto kWindowName = "Window";
  static constexpr float kSeconds = 0.25f;

  static Tween Grow(Transform& window, float seconds = kSeconds) {
    return Tweens::Scale(window, Vector3(1), seconds)
        .From(Vector3(kSmall))
        .SetEase(Ease::OutBack)
        .SetUnscaled();
  }
  static Tween Shrink(Transform& window) {
    return Tweens::Scale(window, Vector3(kSmall), kSeconds).SetEase(Ease::InBack).SetUnscaled();
  }
  static Tween FadeIn(CanvasGroup& group) {
    return UITweens::Fade(group, 1, kSeconds).From(0.f).SetUnscaled();
  }
  static Tween FadeOut(CanvasGroup& group) { return UITweens::Fade(group, 0, kSeconds).SetUnscaled(); }

 private:
  static constexpr float kSmall = 0.5f;
};

}  // namespace korvane
