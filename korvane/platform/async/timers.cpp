/*
 * Runs actions later or repeatedly, on the frame loop or on a thread of their own. The loop timers
 * hand Loop::Schedule a function that returns true once it is finished and false to be called
 * again. The pool timer polls the wall clock in Tick until its subscription ends or shutdown stops
 * its thread.
 */
#include "korvane/platform/async/timers.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "korvane/platform/core/application.h"
#include "korvane/platform/core/log.h"

namespace korvane::platform {
namespace {

/// A pool timer looks at the clock at least this often, since the clock may be one that jumps.
constexpr double kLongestSleep = 0.1;

Subscription Once(FramePhase phase, std::function<bool()> isDue, Action<> action) {
  return Loop::Schedule(phase, [isDue = std::move(isDue), action = std::move(action)] {
    // Before the due time only an expired action ends the polling, so a long timer does not
    // outlast its target.
    if (!isDue()) return action.isExpired();
    action();
    return true;
  });
}

void Tick(std::stop_token stop, Subscription subscription, double due, double period,
          std::function<void()> action) {
  // Guards no data; the wait below merely needs a lock.
  std::mutex mutex;
  std::unique_lock lock(mutex);
  std::condition_variable_any stopped;
  while (!stop.stop_requested() && subscription.isActive()) {
    if (Time::HasReached(due, TimeBase::Wall)) {
      // Counts from the last due time, so missed ticks are made up: with period 1 and due 10,
      // waking at 12.5 runs the action three times in a row.
      due += period;
      Log::Guard(action);
    } else {
      const std::chrono::duration<double> sleep(std::min(due - Time::Now(TimeBase::Wall), kLongestSleep));
      stopped.wait_for(lock, stop, sleep, [] { return false; });
    }
  }
}

}  // namespace

Subscription Timers::After(float seconds, Action<> action, TimeBase base) {
  const double due = Time::Now(base) + seconds;
  return Once(FramePhase::Timers, [due, base] { return Time::HasReached(due, base); }, std::move(action));
}

Subscription Timers::AfterFrames(int frames, Action<> action) {
  const std::int64_t due = Time::frameCount() + frames;
  return Once(FramePhase::EndOfFrame, [due] { return Time::frameCount() >= due; }, std::move(action));
}

Subscription Timers::EveryFrame(Action<> action) {
  return Loop::Schedule(FramePhase::Timers, [action = std::move(action)] {
    Log::Guard(action);
    return !action;
  });
}

Subscription Timers::Every(float seconds, Action<std::int64_t> action, TimeBase base) {
  return Loop::Schedule(FramePhase::Timers,
                        [=, due = Time::Now(base) + seconds, tick = std::int64_t()]() mutable {
                          if (Time::HasReached(due, base)) {
                            // Ticks keep their beat, but those that a stall has swallowed are not made up
                            // for.
                            due += seconds;
                            // With 1 second and due 10, a frame at 12.5 finds 11 passed too, so it
                            // ticks once and the next is due at 13.5.
                            if (Time::HasReached(due, base)) due = Time::Now(base) + seconds;
                            Log::Guard([&] { action(tick++); });
                          }
                          return !action;
                        });
}

Subscription Timers::EveryOnPool(double seconds, std::function<void()> action) {
  const Subscription subscription = Subscription::Begin();
  const double due = Time::Now(TimeBase::Wall) + seconds;
  const auto thread = std::make_shared<std::jthread>(Tick, subscription, due, seconds, std::move(action));
  // The callback keeps the thread object alive after this call returns. Emptying it requests a
  // stop and joins, so shutdown waits for a running action.
  Application::AtShutdown([thread] { *thread = {}; });
  return subscription;
}

}  // namespace korvane::platform
