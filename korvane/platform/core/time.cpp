/*
 * Keeps the frame times and gives access to the wall clock. Advance moves the frame values on, Now
 * picks the value for a time base, and HasReached compares with it. The system clock serves until
 * Install sets another.
 */
#include "korvane/platform/core/time.h"

#include <chrono>

#include "korvane/platform/core/errors.h"

namespace korvane::platform {
namespace {

/// Well below a frame, and well above what summing single-precision steps loses.
constexpr double kRounding = 1e-5;

class SystemClock : public WallClock {
 public:
  std::int64_t unixMilliseconds() const override {
    return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
  }
  double steadySeconds() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

// Ready before any dynamic initialisation runs, so other static objects may already ask for the
// clock.
constinit const SystemClock s_SystemClock;
constinit std::shared_ptr<const WallClock> s_InstalledClock;

}  // namespace

void Time::setTimeScale(float scale) {
  // Written with a negation so that NaN is refused too. A scale of 0 is allowed and holds scaled
  // time still.
  if (!(scale >= 0)) throw ArgumentException("The time scale cannot be below 0.");
  s_TimeScale = scale;
}

double Time::Now(TimeBase base) {
  if (base == TimeBase::Wall) return WallClock::current().steadySeconds();
  return base == TimeBase::Scaled ? s_Time : s_UnscaledTime;
}

bool Time::HasReached(double moment, TimeBase base) { return Now(base) + kRounding >= moment; }

void Time::Advance(float deltaSeconds) {
  s_UnscaledDeltaTime = deltaSeconds;
  // At scale 0.5, a step of 0.02 adds 0.01 to the scaled time and 0.02 to the unscaled.
  s_DeltaTime = deltaSeconds * s_TimeScale;
  s_UnscaledTime += s_UnscaledDeltaTime;
  s_Time += s_DeltaTime;
  ++s_FrameCount;
}

const WallClock& WallClock::current() { return s_InstalledClock ? *s_InstalledClock : s_SystemClock; }

void WallClock::Install(std::shared_ptr<const WallClock> clock) { s_InstalledClock = std::move(clock); }

}  // namespace korvane::platform
