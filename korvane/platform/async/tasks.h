#pragma once

#include <functional>
#include <vector>

#include "korvane/platform/async/cancellation.h"
#include "korvane/platform/async/task.h"
#include "korvane/platform/core/delegate.h"
#include "korvane/platform/core/loop.h"
#include "korvane/platform/core/time.h"

namespace korvane::platform {

/// Things to await. Waits are tested once a frame, after the components' `Update`, and never end inside
/// the call that starts them. A cancelled wait fails with `OperationCanceledException`.
class Tasks {
 public:
  /// Work that is advanced once a frame for as long as it returns true.
  using Routine = std::function<bool()>;

  static Task<> Delay(int milliseconds, TimeBase base = TimeBase::Scaled, CancellationToken token = {});
  static Task<> DelaySeconds(double seconds, TimeBase base = TimeBase::Scaled, CancellationToken token = {});

  /// Ends when the loop next comes to `phase`, which may be in this frame.
  static Task<> Yield(FramePhase phase = FramePhase::Tasks);
  static Task<> NextFrame();

  /// An error of the condition fails the wait. A condition whose target is gone cancels it.
  static Task<> WaitUntil(Delegate<bool()> condition, CancellationToken token = {});

  /// The same for at most `seconds` of scaled time. Gives whether the condition came true.
  static Task<bool> WaitUntil(Delegate<bool()> condition, double seconds);

  static Task<> Run(Routine routine);

  /// Ends when all have ended, and then fails with the first error among them.
  static Task<> WhenAll(std::vector<Task<>> tasks);

  /// Gives the index of the first to end, either way. Of those that have ended already the lowest wins.
  template <class... T>
  static Task<int> WhenAny(const Task<T>&... tasks) {
    const TaskSource<int> first;
    int index = 0;
    (tasks.WhenDone([first, mine = index++] { first.SetResult(mine); }), ...);
    return first.task();
  }

  /// Gives whether `task` ended within `seconds`. When it did not, it runs on and its outcome is dropped.
  template <class T>
  static Task<bool> EndsWithin(Task<T> task, double seconds, TimeBase base = TimeBase::Scaled) {
    CancellationSource timer;
    co_await WhenAny(task, DelaySeconds(seconds, base, timer.token()));
    timer.Cancel();
    if (!task.isDone()) task.IgnoreError();
    co_return task.isDone();
  }

  /// The outcome of `task`, or a `TimeoutException` ("Exceed Timeout:00:00:10") after `seconds` of scaled
  /// time.
  template <class T>
  static Task<T> Timeout(Task<T> task, double seconds) {
    if (!co_await EndsWithin(task, seconds)) ThrowTimeout(seconds);
    co_return task.result();
  }

  /// The worker hop: runs `work` off the main thread and ends on it. Hops run one after another, in the
  /// order in which they were started, so `work` should not block for long.
  template <class F, class R = std::invoke_result_t<F&>>
  static Task<R> RunOnWorker(F work) {
    if constexpr (std::is_void_v<R>) {
      co_await Hop(std::move(work));
    } else {
      const auto result = std::make_shared<std::optional<R>>();
      co_await Hop([result, work = std::move(work)]() mutable { result->emplace(work()); });
      co_return std::move(**result);
    }
  }

 private:
  [[noreturn]] static void ThrowTimeout(double seconds);
  static Task<> Hop(std::function<void()> work);
};

}  // namespace korvane::platform
