/*
 * Keeps the state of the running game in file-level variables and takes the game from its settings
 * to its end. Configure comes first, as the accessors read what it stores. Start then loads the
 * first scene, and Run steps the loop until a call to Quit, a caught signal or a quit check sets
 * the one quitting flag. Run only returns then: the caller still has to call Shutdown, which tears
 * everything down once.
 */
#include "korvane/platform/core/application.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "korvane/platform/core/files.h"
#include "korvane/platform/core/lifecycle.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/core/loop.h"
#include "korvane/platform/core/scene.h"
#include "korvane/platform/core/time.h"
#include "korvane/platform/core/type.h"

namespace korvane::platform {
namespace {

constexpr int kDefaultFrameRate = 60;
/// After a stall the game goes on from where it was, rather than skipping whole animations.
constexpr double kLongestFrame = 1.0 / 3;

ApplicationInfo s_Info;
bool s_IsQuitting = false;
bool s_HasShutDown = false;
// constinit has it initialized before any dynamic initializer runs, so AtShutdown can be called
// from static initializers in other source files.
constinit std::vector<std::function<void()>> s_CleanUps;
std::vector<std::pair<Subscription, std::function<bool()>>> s_QuitChecks;

/// SIGINT and SIGTERM end the game as closing its window does, headless too, so that it leaves its rooms and
/// closes its sockets. A second one while the game is ending kills it, in case the end hangs.
class QuitSignals {
 public:
  static void Catch() {
    if (std::exchange(s_IsCaught, true)) return;
    for (auto& [number, previous] : s_Previous) {
      struct sigaction action{};
      action.sa_handler = &OnSignal;
      sigemptyset(&action.sa_mask);
      action.sa_flags = SA_RESTART;
      sigaction(number, nullptr, &previous);
      // One that is ignored was ignored on purpose, as by nohup.
      if (previous.sa_handler != SIG_IGN) sigaction(number, &action, nullptr);
    }
  }

  // Puts back the handlers that Catch saved, and does nothing unless Catch came before.
  static void Release() {
    if (!std::exchange(s_IsCaught, false)) return;
    for (const auto& [number, previous] : s_Previous) sigaction(number, &previous, nullptr);
  }

  /// The first signal that arrived, or 0.
  static int received() { return s_Received.load(); }

 private:
  static void OnSignal(int number) {
    int none = 0;
    // Succeeds only while the value is 0. After a SIGINT, a SIGTERM finds it taken and goes on to
    // the default action below.
    if (s_Received.compare_exchange_strong(none, number)) return;
    // Both calls are safe in a handler; the signal is blocked until the handler returns, and then kills.
    std::signal(number, SIG_DFL);
    std::raise(number);
  }

  static_assert(std::atomic<int>::is_always_lock_free, "A signal handler may touch only a lock-free atomic.");
  static inline std::atomic<int> s_Received = 0;
  static inline bool s_IsCaught = false;
  static inline std::pair<int, struct sigaction> s_Previous[] = {{SIGINT, {}}, {SIGTERM, {}}};
};

/// Turns a signal that has arrived into the ordinary quit.
bool IsSignalledToQuit() {
  const int number = QuitSignals::received();
  if (number == 0) return false;
  Log::Info("Quitting on {}.", number == SIGINT ? "SIGINT" : "SIGTERM");
  Application::Quit();
  return true;
}

std::filesystem::path UserDataFolder() {
  // A relative path is passed over, as if the variable were not set.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share";
  throw IOException("There is no folder for the game's data: neither XDG_DATA_HOME nor HOME is set.");
}

}  // namespace

void DeploymentSettings::Describe(Type<DeploymentSettings>& type) {
  type.Field("gateUrl", &DeploymentSettings::gateUrl)
      .Field("previewGateUrl", &DeploymentSettings::previewGateUrl)
      .Field("localGateUrl", &DeploymentSettings::localGateUrl)
      .Field("contentBaseUrl", &DeploymentSettings::contentBaseUrl)
      .Field("contentSigningKey", &DeploymentSettings::contentSigningKey)
      .Field("contentPublicKey", &DeploymentSettings::contentPublicKey)
      .Field("timeServiceUrl", &DeploymentSettings::timeServiceUrl)
      .Field("googlePlayUrl", &DeploymentSettings::googlePlayUrl)
      .Field("appStoreUrl", &DeploymentSettings::appStoreUrl);
}

DeploymentSettings DeploymentSettings::Load(const std::filesystem::path& file) {
  return ReadValue<DeploymentSettings>(DataFile(Files::ReadText(file), {.fileName = file.string()}).root());
}

// Strips every trailing slash, so that a path can be joined with one of its own: "host/api//"
// gives "host/api", and "/" gives an empty string.
std::string DeploymentSettings::BaseUrl(std::string_view url) {
  while (url.ends_with('/')) url.remove_suffix(1);
  return std::string(url);
}

void Application::Configure(ApplicationInfo info) {
  if (info.dataFolder.empty()) info.dataFolder = UserDataFolder() / info.identifier;
  // Comes before the assignment, so that a failure here leaves the former info in place.
  Files::CreateFolder(info.dataFolder);
  s_Info = std::move(info);
}

const std::string& Application::identifier() { return s_Info.identifier; }
const std::string& Application::version() { return s_Info.version; }
const std::filesystem::path& Application::persistentDataPath() { return s_Info.dataFolder; }
const DeploymentSettings& Application::deployment() { return s_Info.deployment; }
bool Application::isEditor() { return s_Info.isEditor; }
bool Application::isMobilePlatform() { return s_Info.isMobilePlatform; }
bool Application::isHeadless() { return s_Info.isHeadless; }

void Application::Start(const StartUp& startUp) {
  for (const auto& hook : startUp.beforeFirstScene) Log::Guard(hook);
  // Not guarded as the hooks are: an exception leaves Start, and the hooks after the scene do not
  // run.
  if (startUp.loadFirstScene) startUp.loadFirstScene();
  for (const auto& hook : startUp.afterFirstScene) Log::Guard(hook);
}

void Application::Run() {
  const WallClock& clock = WallClock::current();
  double lastFrame = clock.steadySeconds();
  QuitSignals::Catch();
  while (!IsQuitRequested()) {
    const double now = clock.steadySeconds();
    // After a stall of 2 seconds the step is 1/3 second, and the rest is dropped because lastFrame
    // still moves to now.
    Loop::Step(static_cast<float>(std::min(now - lastFrame, kLongestFrame)));
    lastFrame = now;

    // The target counts only with vSyncCount at 0: a target of 30 gives 30 then, but 60 with
    // vSyncCount at 1.
    const int rate = vSyncCount == 0 && targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
    // Counted from the start of the frame, so the step's own time is taken off: at 60 frames a
    // second, a step of 10 ms leaves a sleep of about 6.7 ms. After an overrun the duration is
    // negative and the sleep returns at once.
    std::this_thread::sleep_for(std::chrono::duration<double>(now + 1.0 / rate - clock.steadySeconds()));
  }
}

void Application::Quit() { s_IsQuitting = true; }

bool Application::isQuitting() { return s_IsQuitting; }

bool Application::IsQuitRequested() {
  if (s_IsQuitting || IsSignalledToQuit()) return true;
  std::erase_if(s_QuitChecks, [](const auto& each) { return !each.first.isActive(); });
  // A check may add another; that one is made from the next time.
  for (std::size_t i = 0, count = s_QuitChecks.size(); i < count && !s_IsQuitting; ++i) {
    // A copy, because a check that adds another can make the vector reallocate and destroy the
    // function while it runs.
    const auto check = s_QuitChecks[i].second;
    if (check()) Quit();
  }
  // The flag rather than a check's result, since a check may also call Quit itself.
  return s_IsQuitting;
}

Subscription Application::AddQuitCheck(std::function<bool()> check) {
  const Subscription subscription = Subscription::Begin();
  s_QuitChecks.emplace_back(subscription, std::move(check));
  return subscription;
}

void Application::Shutdown() {
  // Set before anything else, so that a call from a quit handler or a clean-up returns at once.
  if (std::exchange(s_HasShutDown, true)) return;
  s_IsQuitting = true;

  Log::Guard([] { onQuit.Invoke(); });
  SceneManager::CloseAll();
  Lifecycle::FinishFrame();
  while (!s_CleanUps.empty()) {
    // Last added runs first, and each is taken off the list before it runs, so that it may call
    // AtShutdown itself: with A and B added, B runs first, and a C that B adds runs before A.
    const std::function<void()> cleanUp = std::move(s_CleanUps.back());
    s_CleanUps.pop_back();
    Log::Guard(cleanUp);
  }
  // Only after the clean-ups, so that a second signal can still kill the game if one of them
  // hangs.
  QuitSignals::Release();
  s_QuitChecks.clear();
  Loop::Clear();
  onQuit.Clear();
  // Last, so that listeners still get what the steps above log.
  Log::onMessage.Clear();
}

void Application::AtShutdown(std::function<void()> cleanUp) { s_CleanUps.push_back(std::move(cleanUp)); }

}  // namespace korvane::platform
