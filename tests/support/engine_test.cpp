#include "tests/support/engine_test.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "korvane/platform/core/loop.h"
#include "korvane/platform/core/random.h"

namespace korvane::test {
namespace {

std::filesystem::path MakeTempFolder() {
  std::string folder = std::filesystem::temp_directory_path() / "korvane-test-XXXXXX";
  if (!mkdtemp(folder.data())) throw IOException("Cannot create " + folder);
  return folder;
}

}  // namespace

EngineTest::EngineTest()
    : tempFolder(MakeTempFolder()),
      app{.identifier = "org.korvane.test", .version = "1.0.6", .dataFolder = tempFolder / "data"} {
  Application::Configure(app);
  Device::Install(device);
  WallClock::Install(clock);
  Random::Seed(1);
  Log::onMessage.Add([this](const std::string& message, const std::string&, LogType type) {
    m_Log.emplace_back(type, message);
    if (type == LogType::Error || type == LogType::Exception) m_Errors.push_back(message);
  });
}

EngineTest::~EngineTest() {
  assets.clear();
  Application::Shutdown();
  Log::onMessage.Clear();
  EXPECT_THAT(m_Errors, IsEmpty()) << "Errors were logged that the test did not take.";
  std::error_code ignored;
  std::filesystem::remove_all(tempFolder, ignored);
}

void EngineTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) StepBy(kFrame);
}

void EngineTest::Advance(float seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f))); }

void EngineTest::WaitFor(const std::function<bool()>& condition, double seconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::lround(seconds * 1000));
  for (Clock::time_point last = Clock::now(); !condition();) {
    if (last > deadline) throw TimeoutException("The test waited in vain.");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A busy machine slows the game down, rather than setting off its time-outs.
    const Clock::time_point now = Clock::now();
    StepBy(std::min(std::chrono::duration<float>(now - std::exchange(last, now)).count(), kFrame));
  }
}

void EngineTest::PressKey(KeyCode key) {
  for (const auto kind : {InputEvent::Kind::KeyDown, InputEvent::Kind::KeyUp}) {
    Input::Push({.kind = kind, .key = key});
    Step();
  }
}

std::shared_ptr<Asset> EngineTest::AddAsset(const std::string& fileName, std::string_view content) {
  const auto resolver = [this](const std::string& key) {
    return assets.contains(key) ? assets[key] : nullptr;
  };
  const auto asset = AssetKinds::Decode({fileName, Bytes(content.begin(), content.end()), resolver});
  return assets[asset->name()] = asset;
}

Ref<GameObject> EngineTest::Spawn(std::string_view json, Ref<Transform> parent) {
  const auto prefab = std::static_pointer_cast<Prefab>(AddAsset("Spawned.prefab", json));
  return Instantiate(prefab->root(), parent);
}

std::vector<std::string> EngineTest::TakeErrors() { return std::exchange(m_Errors, {}); }

std::vector<std::string> EngineTest::Logged(LogType type) const {
  std::vector<std::string> messages;
  for (const auto& [kind, message] : m_Log) {
    if (kind == type) messages.push_back(message);
  }
  return messages;
}

void EngineTest::StepBy(float seconds) {
  clock->seconds += seconds;
  Loop::Step(seconds);
}

}  // namespace korvane::test
