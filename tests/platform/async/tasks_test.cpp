/*
 * Tests tasks, timers and worker threads on a clock that moves only when the test steps or
 * advances it. Small coroutines at the top fail, outlive their object or never end on demand, and
 * the tests check who sees the error and when the work is destroyed.
 */
#include "korvane/platform/async/tasks.h"

#include <numeric>

#include "korvane/platform/async/timers.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

using TasksTest = EngineTest;

Task<int> Later(int milliseconds, int value) {
  co_await Tasks::Delay(milliseconds);
  if (value < 0) throw IOException("failed");
  co_return value;
}

// Takes the reference by value, so it stays valid in the coroutine while it is suspended, even
// after the object itself is destroyed.
Task<> RenameLater(Ref<GameObject> object) {
  co_await Tasks::NextFrame();
  co_await Tasks::NextFrame();
  object->setName("Renamed");
}

Task<> HoldForEver(std::shared_ptr<int> /*resource*/) {
  co_await Tasks::WaitUntil([] { return false; });
}

TEST_F(TasksTest, DelaysFollowTheirTimeBaseAndCanBeCancelled) {
  Time::setTimeScale(0.5f);
  CancellationSource source;
  const Task<> scaled = Tasks::Delay(100);
  const Task<> unscaled = Tasks::Delay(100, TimeBase::Unscaled);
  const Task<> cancelled = Tasks::Delay(100, TimeBase::Scaled, source.token());
  source.Cancel();

  // At half speed 100 ms of scaled time take 200 ms, so the unscaled delay ends first and the
  // scaled one about 100 ms later.
  Advance(0.08f);
  EXPECT_FALSE(unscaled.isDone());
  Step();
  EXPECT_TRUE(unscaled.isDone() && !scaled.isDone());
  Advance(0.1f);
  EXPECT_TRUE(scaled.isDone());
  EXPECT_THROW(cancelled.result(), OperationCanceledException);
}

TEST_F(TasksTest, OnlyAnErrorThatNobodyAwaitedIsLogged) {
  Later(0, -1);
  // This error reaches its awaiter. The one in the line before belongs to a task that was dropped
  // at once, so it is the one logged.
  EXPECT_THROW(Await(Later(0, -1)), IOException);
  Step();
  EXPECT_THAT(TakeErrors(), ElementsAre("IOException: failed"));
}

TEST_F(TasksTest, ATimeOutCountsScaledTimeAndLetsTheTaskRunOn) {
  const Task<int> slow = Later(11'000, 1);
  const Task<int> timedOut = Tasks::Timeout(slow, 10);
  const Task<int> inTime = Tasks::Timeout(Later(9'000, 2), 10);
  const Task<bool> failsLate = Tasks::EndsWithin(Later(11'000, -1), 10);
  const Task<bool> never = Tasks::WaitUntil([] { return false; }, 3);
  Advance(12);

  EXPECT_THAT([&] { timedOut.result(); }, ThrowsMessage<TimeoutException>("Exceed Timeout:00:00:10"));
  // The time-out ended the waiting and not the task: slow still gives its 1 after 11 seconds,
  // which with the 2 makes 3.
  EXPECT_EQ(slow.result() + inTime.result(), 3);
  EXPECT_FALSE(failsLate.result() || never.result());
}

TEST_F(TasksTest, WhenAllWaitsForTheLastAndWhenAnyForTheFirst) {
  const TaskSource<> failed;
  failed.SetError(std::make_exception_ptr(IOException("failed")));
  const Task<> all =
      Tasks::WhenAll({failed.task(), Tasks::Delay(100), Tasks::Run([n = 0]() mutable { return ++n < 9; })});
  const Task<int> any = Tasks::WhenAny(Later(100, 0), Tasks::Delay(40));

  // Run succeeds on its ninth call, so after eight frames WhenAll still waits, although its first
  // task had failed before it began. WhenAny gives the index of the task that ended first.
  Step(8);
  EXPECT_EQ(any.result(), 1);
  EXPECT_FALSE(all.isDone());
  Step();
  EXPECT_THROW(all.result(), IOException);
}

TEST_F(TasksTest, WorkEndsSafelyWithItsObject) {
  const auto object = GameObject::Create("Doomed");
  GameObject* raw = object.get();
  const auto touch = [raw] { raw->setName(raw->name() + "!"); };
  const Subscription timer = Timers::After(1, {raw, touch});
  const Subscription stream = Timers::EveryFrame({raw, touch});
  Tasks::WaitUntil({raw, [raw] { return raw->name().empty(); }});
  // Unlike the timers and the wait above, this coroutine is not tied to the object. It wakes after
  // the destruction, and its setName is the one error expected below.
  RenameLater(object);

  object->Destroy();
  Advance(2);
  EXPECT_FALSE(timer.isActive() || stream.isActive());
  EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("MissingObjectException")));
}

TEST_F(TasksTest, TasksThatStillWaitAtQuitAreDestroyed) {
  const auto resource = std::make_shared<int>();
  HoldForEver(resource);
  Step();
  // One count is the local pointer and the other is the suspended coroutine's parameter, so a
  // count of 1 after the shutdown shows that the coroutine was destroyed.
  EXPECT_EQ(resource.use_count(), 2);
  Application::Shutdown();
  EXPECT_EQ(resource.use_count(), 1);
}

TEST_F(TasksTest, WorkerHopsKeepTheirOrderAndBringBackResultsAndErrors) {
  std::vector<int> seen;
  std::vector<int> expected(500);
  std::iota(expected.begin(), expected.end(), 0);
  // Nothing guards seen, so this relies on the worker running the jobs one after another. The
  // await below also waits for them, as its job is queued last.
  for (const int number : expected) Tasks::RunOnWorker([&seen, number] { seen.push_back(number); });

  EXPECT_FALSE(Await(Tasks::RunOnWorker(MainThread::isCurrent)));
  EXPECT_EQ(seen, expected);
  EXPECT_THROW(Await(Tasks::RunOnWorker([] { throw IOException("failed"); })), IOException);
}

TEST_F(TasksTest, StreamsTickUntilTheyAreDisposed) {
  std::vector<std::int64_t> ticks;
  const Subscription stream = Timers::Every(0.5f, [&](std::int64_t tick) { ticks.push_back(tick); });
  const auto poolTicks = std::make_shared<std::atomic<int>>();
  // This stream is not disposed here, so its handler shares ownership of the counter instead of
  // referring to a local. It counts just the ticks that come off the main thread.
  Timers::EveryOnPool(1, [poolTicks] { *poolTicks += !MainThread::isCurrent(); });

  Advance(1.5f);
  stream.Dispose();
  Advance(1.5f);
  EXPECT_THAT(ticks, ElementsAre(0, 1, 2));
  WaitFor([&] { return *poolTicks >= 3; });
}

}  // namespace
}  // namespace korvane::test
