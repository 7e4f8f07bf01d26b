#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>

#include "korvane/platform/async/task.h"
#include "korvane/platform/core/application.h"
#include "korvane/platform/core/input.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/core/scene.h"
#include "korvane/platform/core/time.h"
#include "tests/support/test_device.h"

namespace korvane::test {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;
using testing::ThrowsMessage;

/// A wall clock that moves only when frames are stepped.
class TestClock : public WallClock {
 public:
  static constexpr std::int64_t kStart = 1'700'000'000'000;

  std::int64_t unixMilliseconds() const override {
    return kStart + static_cast<std::int64_t>(seconds * 1000);
  }
  double steadySeconds() const override { return seconds; }

  std::atomic<double> seconds = 0;
};

/// A running engine with an empty data folder, a device and a clock that the test controls.
/// An error in the log fails the test, unless the test has taken it with `TakeErrors`.
class EngineTest : public testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  EngineTest();
  ~EngineTest() override;

  /// Steps frames of `kFrame`.
  void Step(int frames = 1);
  void Advance(float seconds);

  /// Steps frames in real time until `condition` holds: for what waits on a socket or another thread.
  /// Throws after `seconds`.
  void WaitFor(const std::function<bool()>& condition, double seconds = 60);

  template <class T>
  T Await(Task<T> task) {
    WaitFor([&] { return task.isDone(); });
    return task.result();
  }

  /// Steps one frame with the key going down, and one with it going up.
  void PressKey(KeyCode key);

  /// Decodes a file such as "Card.prefab", and makes it known to later {"asset": key} references.
  std::shared_ptr<Asset> AddAsset(const std::string& fileName, std::string_view content);
  /// Makes an object from its JSON.
  Ref<GameObject> Spawn(std::string_view json, Ref<Transform> parent = nullptr);

  /// The errors and exceptions logged since the last call.
  std::vector<std::string> TakeErrors();
  /// Everything of one type that was logged.
  std::vector<std::string> Logged(LogType type) const;

  /// Removed after the test. The persistent-data folder is its "data".
  const std::filesystem::path tempFolder;
  /// Change it and pass it to `Application::Configure` for other settings.
  ApplicationInfo app;
  const std::shared_ptr<TestDevice> device = std::make_shared<TestDevice>();
  const std::shared_ptr<TestClock> clock = std::make_shared<TestClock>();
  std::map<std::string, std::shared_ptr<Asset>> assets;

 private:
  void StepBy(float seconds);

  std::vector<std::pair<LogType, std::string>> m_Log;
  std::vector<std::string> m_Errors;
};

}  // namespace korvane::test
