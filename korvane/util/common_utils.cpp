/*
 * Forwards small requests to the platform's timers, application and random numbers.
 */
#include "korvane/util/common_utils.h"

#include "korvane/platform/async/timers.h"
#include "korvane/platform/core/application.h"

namespace korvane {

Subscription CommonUtils::DelaySecondDoAction(float delay, Action<> action, bool ignoreTimeScale) {
  return Timers::After(delay, std::move(action), ignoreTimeScale ? TimeBase::Unscaled : TimeBase::Scaled);
}

Subscription CommonUtils::DelayFrameDoAction(int frameCount, Action<> action) {
  return Timers::AfterFrames(frameCount, std::move(action));
}

void CommonUtils::QuitApplication() { Application::Quit(); }

bool CommonUtils::HitProbability(float prob, int min, int max) {
  // With the default range the draw is 0 to 99, so 30 beats 30 of the 100 values, 0 beats none,
  // and 0.5 still beats one, the 0.
  return prob > static_cast<float>(Random::Range(min, max));
}

bool CommonUtils::IsMobilePlatform() { return Application::isEditor() || Application::isMobilePlatform(); }

}  // namespace korvane
