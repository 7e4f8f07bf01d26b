#include "korvane/ui/scenes/native_splash_optimizer.h"

#include "korvane/platform/async/tasks.h"
#include "korvane/platform/core/type.h"
#include "korvane/shell/environment/system_utils.h"

namespace korvane {
namespace {

constexpr int kSettleMilliseconds = 200;

Activity& Host() {
  if (!SystemUtils::currentActivity()) throw MissingObjectException("This device has no activity.");
  return *SystemUtils::currentActivity();
}

}  // namespace

void NativeSplashOptimizer::Describe(Type<NativeSplashOptimizer>& type) {
  type.Field("defaultSplash", &NativeSplashOptimizer::m_DefaultSplash)
      .Field("optimizeSplash", &NativeSplashOptimizer::m_OptimizeSplash);
}

bool NativeSplashOptimizer::isNativeSplashEnded() const {
  try {
    return Host().isSplashEnded();
  } catch (...) {
    return true;
  }
}

void NativeSplashOptimizer::Awake() {
  for (const Ref<SplashPlayer>& step : {m_DefaultSplash, m_OptimizeSplash}) {
    if (step) step->gameObject().SetActive(false);
  }
  TakeOver();
}

Task<> NativeSplashOptimizer::TakeOver() {
  const Ref self = this;
  co_await Tasks::Delay(kSettleMilliseconds);
  Host().setSplashSkippable(true);
  if (self) PlayOptimizeSplash();
}

Task<> NativeSplashOptimizer::PlayOptimizeSplash() {
  const Ref<SplashPlayer> first = m_OptimizeSplash;
  if (!isNativeSplashEnded()) co_await Tasks::WaitUntil({this, &NativeSplashOptimizer::isNativeSplashEnded});
  first->gameObject().SetActive(true);
}

}  // namespace korvane
