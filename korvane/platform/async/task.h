#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "korvane/platform/core/errors.h"

namespace korvane::platform {

template <class T = void>
class Task;

namespace detail {

/// The outcome of a task, less its value, and those who wait for it.
class TaskCore {
 public:
  TaskCore() = default;
  TaskCore(const TaskCore&) = delete;
  /// Logs an error that nobody looked at.
  ~TaskCore();

  void WhenDone(std::function<void()> continuation);
  void Finish();
  void RethrowError();

  bool isDone = false;
  bool isObserved = false;
  std::exception_ptr error;
  /// The coroutine that is working towards the outcome, while there is one.
  std::coroutine_handle<> frame;

 private:
  std::vector<std::function<void()>> m_Continuations;
};

template <class T>
struct TaskState : TaskCore {
  std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
};

/// What every task's coroutine has. The live ones are listed, so that they can be destroyed at quit.
class PromiseBase {
 public:
  struct FinalAwaiter : std::suspend_always {
    /// The frame goes first, so that the coroutine holds nothing by the time its awaiters go on.
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) const noexcept {
      const std::shared_ptr<TaskCore> core = frame.promise().core();
      frame.destroy();
      core->Finish();
    }
  };

  explicit PromiseBase(std::shared_ptr<TaskCore> core);
  PromiseBase(const PromiseBase&) = delete;
  ~PromiseBase();

  const std::shared_ptr<TaskCore>& core() const { return m_Core; }

  std::suspend_never initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() { m_Core->error = std::current_exception(); }

 private:
  static void DestroyAll();

  static inline PromiseBase* s_Newest = nullptr;

  std::shared_ptr<TaskCore> m_Core;
  PromiseBase* m_Older = nullptr;
  PromiseBase* m_Newer = nullptr;
};

template <class T>
struct PromiseResult : PromiseBase {
  using PromiseBase::PromiseBase;
  void return_value(T value) { static_cast<TaskState<T>&>(*core()).value.emplace(std::move(value)); }
};

template <>
struct PromiseResult<void> : PromiseBase {
  using PromiseBase::PromiseBase;
  void return_void() {}
};

}  // namespace detail

/// The outcome of work that takes frames: the result of a coroutine, or of a `TaskSource`.
///
/// A task starts at once and runs to its first real wait. Dropping it does not cancel it, and an error that
/// nobody awaited is logged. Copies share one outcome, which any number of coroutines may await. Tasks
/// belong to the main thread.
///
/// A coroutine takes its arguments by value, is never a capturing lambda, and holds a `Ref` or a
/// `shared_ptr` to its own object across waits.
template <class T>
class Task {
 public:
  struct promise_type : detail::PromiseResult<T> {
    promise_type() : detail::PromiseResult<T>(std::make_shared<detail::TaskState<T>>()) {}

    Task get_return_object() {
      this->core()->frame = std::coroutine_handle<promise_type>::from_promise(*this);
      return Task(std::static_pointer_cast<detail::TaskState<T>>(this->core()));
    }
  };

  bool isDone() const { return m_State->isDone; }

  /// The result, or the error rethrown. Throws `InvalidOperationException` before the task is done.
  T result() const {
    m_State->RethrowError();
    if constexpr (!std::is_void_v<T>) return *m_State->value;
  }

  /// Null while it runs and after success. Reading it counts as having handled it.
  std::exception_ptr error() const {
    m_State->isObserved |= isDone();
    return isDone() ? m_State->error : nullptr;
  }

  /// Calls `continuation` when the task ends, either way; at once when it has.
  void WhenDone(std::function<void()> continuation) const { m_State->WhenDone(std::move(continuation)); }

  /// Says that nobody cares whether it fails, so that an error is not logged.
  void IgnoreError() const { m_State->isObserved = true; }

  bool await_ready() const { return isDone(); }
  T await_resume() const { return result(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> waiter) const {
    // The waiter may have been destroyed at quit by the time this task ends.
    WhenDone([core = std::weak_ptr(waiter.promise().core())] {
      if (const auto alive = core.lock(); alive && alive->frame) alive->frame.resume();
    });
  }

 private:
  template <class>
  friend class TaskSource;

  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : m_State(std::move(state)) {}

  std::shared_ptr<detail::TaskState<T>> m_State;
};

/// Ends a task by hand, on the main thread. The first outcome counts, and the awaiters run inside the call
/// that sets it. Copies share one task.
template <class T = void>
class TaskSource {
 public:
  Task<T> task() const { return Task<T>(m_State); }

  template <class... Value>
  void SetResult(Value&&... value) const {
    const auto state = m_State;
    if (state->isDone) return;
    state->value.emplace(std::forward<Value>(value)...);
    state->Finish();
  }

  void SetError(std::exception_ptr error) const {
    const auto state = m_State;
    if (state->isDone) return;
    state->error = std::move(error);
    state->Finish();
  }

 private:
  std::shared_ptr<detail::TaskState<T>> m_State = std::make_shared<detail::TaskState<T>>();
};

}  // namespace korvane::platform
