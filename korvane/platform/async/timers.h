#pragma once

#include <functional>

#include "korvane/platform/core/delegate.h"
#include "korvane/platform/core/loop.h"
#include "korvane/platform/core/time.h"

namespace korvane::platform {

/// Timers and streams. Each ends when its subscription is disposed or its action's target is destroyed.
/// An error out of an action is logged, and a stream goes on.
class Timers {
 public:
  static Subscription After(float seconds, Action<> action, TimeBase base = TimeBase::Scaled);

  /// Runs at the end of the frame `frames` frames from now.
  static Subscription AfterFrames(int frames, Action<> action);

  static Subscription EveryFrame(Action<> action);

  /// The action gets the number of the tick, from 0, and runs at most once a frame.
  static Subscription Every(float seconds, Action<std::int64_t> action, TimeBase base = TimeBase::Scaled);

  /// Ticks by the wall clock on another thread, until disposed or until the application ends.
  static Subscription EveryOnPool(double seconds, std::function<void()> action);
};

}  // namespace korvane::platform
