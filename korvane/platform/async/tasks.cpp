/*
 * Builds the waits from a `TaskSource` and a loop callback that is run until it reports the end.
 * Blocking work goes to a single worker thread instead, and its outcome is posted back, so that
 * tasks are ended on the main thread only.
 */
#include "korvane/platform/async/tasks.h"

#include <fmt/core.h>

#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "korvane/platform/core/application.h"

namespace korvane::platform {
namespace {

/// Every wait is this: a test that the loop makes once a frame.
Task<> Poll(FramePhase phase, std::function<bool()> isOver, CancellationToken token = {}) {
  const TaskSource<> source;
  Loop::Schedule(phase, [source, isOver = std::move(isOver), token] {
    std::exception_ptr error;
    try {
      // Tested before the condition, so a wait that is cancelled in the frame in which it would
      // have succeeded still fails.
      if (token.isCancellationRequested()) throw OperationCanceledException("The operation was canceled.");
      if (!isOver()) return false;
    } catch (...) {
      error = std::current_exception();
    }
    // Awaiters run inside this call, outside the `try`, so their errors are not taken for the
    // wait's own.
    error ? source.SetError(error) : source.SetResult();
    return true;
  });
  return source.task();
}

bool Holds(const Delegate<bool()>& condition) {
  if (condition.isExpired()) throw OperationCanceledException("The object that waited has been destroyed.");
  return condition();
}

/// One thread, which is what keeps hops in order.
class Worker {
 public:
  struct Job {
    std::function<void()> work;
    TaskSource<> source;
    std::exception_ptr error;
  };

  void Add(std::shared_ptr<Job> job) {
    // True before the first job and again after `Stop`, so a later job starts a new thread.
    if (!m_Thread.joinable()) {
      m_Thread = std::jthread([this](std::stop_token stop) { Run(stop); });
      Application::AtShutdown([this] { Stop(); });
    }
    const std::lock_guard lock(m_Mutex);
    m_Jobs.push_back(std::move(job));
    m_Changed.notify_one();
  }

 private:
  void Run(std::stop_token stop) {
    while (std::shared_ptr<Job> job = Next(stop)) {
      try {
        // The lock is not held here, so jobs can be added while one runs.
        job->work();
      } catch (...) {
        job->error = std::current_exception();
      }
      // The whole job goes back, so that what it holds is released on the main thread.
      MainThread::Post([job = std::move(job)] {
        job->error ? job->source.SetError(job->error) : job->source.SetResult();
      });
    }
  }

  std::shared_ptr<Job> Next(std::stop_token stop) {
    std::unique_lock lock(m_Mutex);
    m_Changed.wait(lock, stop, [this] { return !m_Jobs.empty(); });
    // A stop wins over jobs that are still queued.
    if (stop.stop_requested()) return nullptr;
    std::shared_ptr<Job> job = std::move(m_Jobs.front());
    m_Jobs.pop_front();
    return job;
  }

  void Stop() {
    // Assigning an empty thread asks the old one to stop and joins it, so a running job is
    // finished first. After that nobody else uses the queue, and it needs no lock. The tasks of
    // the jobs cleared never end.
    m_Thread = {};
    m_Jobs.clear();
  }

  std::mutex m_Mutex;
  std::condition_variable_any m_Changed;
  std::deque<std::shared_ptr<Job>> m_Jobs;
  std::jthread m_Thread;
};

}  // namespace

Task<> Tasks::Delay(int milliseconds, TimeBase base, CancellationToken token) {
  // Dividing by a double keeps fractions: 1500 gives 1.5 seconds.
  return DelaySeconds(milliseconds / 1000.0, base, std::move(token));
}

Task<> Tasks::DelaySeconds(double seconds, TimeBase base, CancellationToken token) {
  const double due = Time::Now(base) + seconds;
  return Poll(FramePhase::Tasks, [due, base] { return Time::HasReached(due, base); }, std::move(token));
}

Task<> Tasks::Yield(FramePhase phase) {
  return Poll(phase, [] { return true; });
}

Task<> Tasks::NextFrame() {
  // The `Tasks` phase may still come in this frame, hence the comparison of frame counts.
  return Poll(FramePhase::Tasks, [frame = Time::frameCount()] { return Time::frameCount() > frame; });
}

Task<> Tasks::WaitUntil(Delegate<bool()> condition, CancellationToken token) {
  return Poll(FramePhase::Tasks, [condition] { return Holds(condition); }, std::move(token));
}

Task<bool> Tasks::WaitUntil(Delegate<bool()> condition, double seconds) {
  const double due = Time::time() + seconds;
  bool hasCome = false;
  co_await Poll(FramePhase::Tasks, [&] {
    // The condition is tested before the time, so one that comes true in the last frame still
    // counts.
    hasCome = Holds(condition);
    return hasCome || Time::HasReached(due, TimeBase::Scaled);
  });
  co_return hasCome;
}

Task<> Tasks::Run(Routine routine) {
  return Poll(FramePhase::Tasks, [routine = std::move(routine)] { return !routine(); });
}

Task<> Tasks::WhenAll(std::vector<Task<>> tasks) {
  // Waits without rethrowing, so that a failure does not cut the wait for the rest short. The
  // second loop then throws the first error in list order, not in time.
  for (const Task<>& task : tasks) co_await WhenAny(task);
  for (const Task<>& task : tasks) task.result();
}

void Tasks::ThrowTimeout(double seconds) {
  constexpr std::int64_t kTicksASecond = 10'000'000;
  // Rounds to milliseconds, then counts in ticks. For 1.5 seconds that is 15,000,000 ticks: one
  // whole second and 5,000,000 left, which gives "00:00:01.5000000". Hours are not folded into
  // days.
  const std::int64_t ticks = std::llround(seconds * 1000) * (kTicksASecond / 1000);
  const std::int64_t whole = ticks / kTicksASecond;
  std::string span = fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
  if (ticks % kTicksASecond != 0) span += fmt::format(".{:07}", ticks % kTicksASecond);
  throw TimeoutException("Exceed Timeout:" + span);
}

Task<> Tasks::Hop(std::function<void()> work) {
  static Worker s_Worker;
  const TaskSource<> source;
  s_Worker.Add(std::make_shared<Worker::Job>(std::move(work), source));
  return source.task();
}

}  // namespace korvane::platform
