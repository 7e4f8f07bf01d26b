#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "korvane/platform/core/base.h"

namespace korvane::platform {

/// The places in a frame where work can be scheduled, in their order.
enum class FramePhase {
  /// The window gathers what the system has sent.
  Poll,
  /// `Input` now holds this frame's events. Results of other threads, `Start` and `Update` follow.
  Input,
  Tasks,
  Timers,
  Tweens,
  /// Right after every component's `LateUpdate`.
  Late,
  Layout,
  Draw,
  /// Only the destruction of objects follows.
  EndOfFrame,
};

/// The handle of something that repeats or is yet to happen. Dropping it cancels nothing.
class Subscription {
 public:
  /// One that is over already.
  Subscription() = default;
  static Subscription Begin();

  bool isActive() const { return m_Active && *m_Active; }
  void Dispose() const {
    if (m_Active) *m_Active = false;
  }

 private:
  std::shared_ptr<std::atomic<bool>> m_Active;
};

/// The frame loop.
class Loop {
 public:
  /// Runs one frame. Whatever a callback lets out is logged, and the frame goes on.
  static void Step(float deltaSeconds);

  /// Runs `step` once a frame until it returns true. Scheduled during its own phase, it begins in the
  /// next frame.
  static Subscription Schedule(FramePhase phase, std::function<bool()> step);

  /// Runs `work` once a frame until the subscription is disposed.
  static Subscription Every(FramePhase phase, std::function<void()> work);

 private:
  friend class Application;
  static void Clear();
};

/// The one way from another thread to the main one.
class MainThread {
 public:
  static bool isCurrent();

  /// Runs `work` early in the next frame, in the order of posting. Safe on any thread. Work that is still
  /// waiting when the application ends is dropped.
  static void Post(std::function<void()> work);
};

}  // namespace korvane::platform
