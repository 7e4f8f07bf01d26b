#pragma once

#include "korvane/platform/async/tasks.h"

namespace korvane {

class TaskExtensions {
 public:
  /// The outcome of `task`, or a `TimeoutException` after `seconds` by the wall clock. The task then runs on
  /// and its outcome is dropped. A task that has already ended wins even against no time at all.
  template <class T>
  static Task<T> Timeout(Task<T> task, double seconds) {
    if (!co_await Tasks::EndsWithin(task, seconds, TimeBase::Wall))
      throw TimeoutException("The operation has timed out.");
    co_return task.result();
  }
};

}  // namespace korvane
