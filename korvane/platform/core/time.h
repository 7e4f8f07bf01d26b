#pragma once

#include <cstdint>
#include <memory>

#include "korvane/platform/core/base.h"

namespace korvane::platform {

enum class TimeBase {
  /// Frame time, which follows `Time::timeScale`.
  Scaled,
  /// Frame time as it really passed.
  Unscaled,
  /// The wall clock, which runs on between frames.
  Wall,
};

/// Frame time, in seconds. It stands still during a frame.
class Time {
 public:
  static double time() { return s_Time; }
  static double unscaledTime() { return s_UnscaledTime; }
  static float deltaTime() { return s_DeltaTime; }
  static float unscaledDeltaTime() { return s_UnscaledDeltaTime; }
  static std::int64_t frameCount() { return s_FrameCount; }

  static float timeScale() { return s_TimeScale; }
  /// Takes effect from the next frame. Throws `ArgumentException` below 0.
  static void setTimeScale(float scale);

  static double Now(TimeBase base);
  /// Whether `moment`, a value of `Now(base)`, has come. Frames that add up to it but for rounding count.
  static bool HasReached(double moment, TimeBase base);

 private:
  friend class Loop;
  static void Advance(float deltaSeconds);

  static inline double s_Time = 0;
  static inline double s_UnscaledTime = 0;
  static inline float s_DeltaTime = 0;
  static inline float s_UnscaledDeltaTime = 0;
  static inline float s_TimeScale = 1;
  static inline std::int64_t s_FrameCount = 0;
};

/// The device's clock. It may be read from any thread.
class WallClock {
 public:
  virtual ~WallClock() = default;

  /// The system's clock, until another is installed.
  static const WallClock& current();
  /// Call it before any other thread runs.
  static void Install(std::shared_ptr<const WallClock> clock);

  virtual std::int64_t unixMilliseconds() const = 0;
  /// Seconds since some moment in the past. Never goes back.
  virtual double steadySeconds() const = 0;
};

}  // namespace korvane::platform
