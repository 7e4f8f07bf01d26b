/*
 * Runs a frame as a fixed series of phases, with the components' callbacks and the work posted by
 * other threads in between. `Schedule` fills one list per phase and `Step` walks them through
 * `RunPhase`. An entry and its handle share one flag, so work ends the same way whether its step
 * is over or its holder disposes it. The phase lists have no lock; only the posted queue has one.
 */
#include "korvane/platform/core/loop.h"

#include <unistd.h>

#include <array>
#include <mutex>
#include <utility>

#include "korvane/platform/core/input.h"
#include "korvane/platform/core/lifecycle.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/core/time.h"

namespace korvane::platform {
namespace {

struct Scheduled {
  Subscription subscription;
  std::function<bool()> step;
};

// Indexed by the phase's value, so `EndOfFrame` must stay the last member of the enum.
constinit std::array<std::vector<Scheduled>, static_cast<int>(FramePhase::EndOfFrame) + 1> s_Phases;
constinit std::mutex s_PostedMutex;
constinit std::vector<std::function<void()>> s_Posted;
bool s_IsStepping = false;

void RunPhase(FramePhase phase) {
  std::vector<Scheduled>& list = s_Phases[static_cast<int>(phase)];
  // The list is emptied before the walk, so a step that schedules into its own phase does not grow
  // the vector being iterated.
  std::vector<Scheduled> running = std::exchange(list, {});
  for (const Scheduled& each : running) {
    // Stays true when the step throws, so a failing step is dropped instead of failing again each
    // frame.
    bool isOver = true;
    if (each.subscription.isActive()) Log::Guard([&] { isOver = each.step(); });
    if (isOver) each.subscription.Dispose();
  }
  // Tests the flag and not `isOver`, because a later step may have disposed an entry that ran
  // before it.
  std::erase_if(running, [](const Scheduled& each) { return !each.subscription.isActive(); });
  // Newcomers go behind the survivors: if A and B run, A schedules C and B ends, the list becomes
  // A, C.
  std::move(list.begin(), list.end(), std::back_inserter(running));
  list = std::move(running);
}

std::vector<std::function<void()>> TakePosted() {
  const std::lock_guard lock(s_PostedMutex);
  // Taken whole under the lock and run without it, so posted work may itself call `Post`; that
  // work waits for the next frame.
  return std::exchange(s_Posted, {});
}

}  // namespace

Subscription Subscription::Begin() {
  Subscription subscription;
  subscription.m_Active = std::make_shared<std::atomic<bool>>(true);
  return subscription;
}

void Loop::Step(float deltaSeconds) {
  if (s_IsStepping) throw InvalidOperationException("A frame cannot be run from inside a frame.");
  s_IsStepping = true;

  Time::Advance(deltaSeconds);
  RunPhase(FramePhase::Poll);
  Input::BeginFrame();
  RunPhase(FramePhase::Input);
  for (const auto& work : TakePosted()) Log::Guard(work);
  Lifecycle::RunStarts();
  Lifecycle::RunUpdates();
  RunPhase(FramePhase::Tasks);
  RunPhase(FramePhase::Timers);
  RunPhase(FramePhase::Tweens);
  Lifecycle::RunLateUpdates();
  RunPhase(FramePhase::Late);
  RunPhase(FramePhase::Layout);
  RunPhase(FramePhase::Draw);
  RunPhase(FramePhase::EndOfFrame);
  Lifecycle::FinishFrame();

  s_IsStepping = false;
}

Subscription Loop::Schedule(FramePhase phase, std::function<bool()> step) {
  const Subscription subscription = Subscription::Begin();
  s_Phases[static_cast<int>(phase)].push_back({subscription, std::move(step)});
  return subscription;
}

Subscription Loop::Every(FramePhase phase, std::function<void()> work) {
  return Schedule(phase, [work = std::move(work)] {
    // Guarded inside the step, so after a throw it still returns false and repeats, unlike a bare
    // `Schedule` step.
    Log::Guard(work);
    return false;
  });
}

void Loop::Clear() {
  for (auto& list : s_Phases) {
    // Disposing tells the holders of the handles that the work is over.
    for (const Scheduled& each : std::exchange(list, {})) each.subscription.Dispose();
  }
  TakePosted();
}

bool MainThread::isCurrent() {
  // A process's first thread is the one whose id is the process's.
  static thread_local const bool s_IsMain = gettid() == getpid();
  return s_IsMain;
}

void MainThread::Post(std::function<void()> work) {
  const std::lock_guard lock(s_PostedMutex);
  s_Posted.push_back(std::move(work));
}

}  // namespace korvane::platform
