/*
 * Turns the share of time that has passed into the share of the way covered, deriving the Out and
 * InOut curves from the In curves by mirroring them.
 */
#include "korvane/platform/tween/ease.h"

namespace korvane::platform {
namespace {

float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }

float Back(float t) {
  constexpr float kOvershoot = 1.70158f;  // Goes a tenth of the way too far.
  return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float Out(float (*in)(float), float t) { return 1 - in(1 - t); }
// The first half is the curve at half size, the second its mirror image: with Quad, 0.25 gives
// 0.25 / 2 = 0.125, and 0.75 gives 1 - 0.125 = 0.875.
float InOut(float (*in)(float), float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

}  // namespace

float Evaluate(Ease ease, float progress) {
  // clang-format off
  switch (ease) {
    case Ease::InQuad:     return Quad(progress);
    case Ease::OutQuad:    return Out(Quad, progress);
    case Ease::InOutQuad:  return InOut(Quad, progress);
    case Ease::InCubic:    return Cubic(progress);
    case Ease::OutCubic:   return Out(Cubic, progress);
    case Ease::InOutCubic: return InOut(Cubic, progress);
    case Ease::InBack:     return Back(progress);
    case Ease::OutBack:    return Out(Back, progress);
    default:               return progress;
  }
  // clang-format on
}

}  // namespace korvane::platform
