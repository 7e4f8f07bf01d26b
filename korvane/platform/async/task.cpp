/*
 * Keeps the outcome of a task and a linked list of all live coroutines. A coroutine joins the list
 * when its promise is made and leaves it when its frame is destroyed, which shutdown forces for
 * those still waiting.
 */
#include "korvane/platform/async/task.h"

#include <utility>

#include "korvane/platform/core/application.h"
#include "korvane/platform/core/log.h"

namespace korvane::platform::detail {
namespace {

bool s_WillDestroyAll = false;

}  // namespace

TaskCore::~TaskCore() {
  if (error && !isObserved && !Errors::Is<OperationCanceledException>(error)) Log::Exception(error);
}

void TaskCore::WhenDone(std::function<void()> continuation) {
  if (isDone) return continuation();
  m_Continuations.push_back(std::move(continuation));
}

void TaskCore::Finish() {
  isDone = true;
  // The list is moved out first, so continuations can safely touch this object; one added
  // meanwhile runs at once, as `isDone` is set.
  for (const auto& continuation : std::exchange(m_Continuations, {})) Log::Guard(continuation);
}

void TaskCore::RethrowError() {
  if (!isDone) throw InvalidOperationException("The task has not ended yet.");
  isObserved = true;
  if (error) std::rethrow_exception(error);
}

PromiseBase::PromiseBase(std::shared_ptr<TaskCore> core)
    : m_Core(std::move(core)), m_Older(std::exchange(s_Newest, this)) {
  if (m_Older) m_Older->m_Newer = this;
  if (!std::exchange(s_WillDestroyAll, true)) Application::AtShutdown(DestroyAll);
}

PromiseBase::~PromiseBase() {
  // Awaiters test this handle before they resume it.
  m_Core->frame = nullptr;
  if (m_Older) m_Older->m_Newer = m_Newer;
  (m_Newer ? m_Newer->m_Older : s_Newest) = m_Older;
}

void PromiseBase::DestroyAll() {
  while (s_Newest) std::exchange(s_Newest->m_Core->frame, nullptr).destroy();
  // Lets a coroutine started later register the cleanup again.
  s_WillDestroyAll = false;
}

}  // namespace korvane::platform::detail
