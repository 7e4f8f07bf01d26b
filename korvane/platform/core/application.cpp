#include "korvane/platform/core/application.h"

#include <algorithm>
#include <chrono>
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
constinit std::vector<std::function<void()>> s_CleanUps;

std::filesystem::path UserDataFolder() {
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

void Application::Configure(ApplicationInfo info) {
  if (info.dataFolder.empty()) info.dataFolder = UserDataFolder() / info.identifier;
  Files::CreateFolder(info.dataFolder);
  s_Info = std::move(info);
}

const std::string& Application::identifier() { return s_Info.identifier; }
const std::string& Application::version() { return s_Info.version; }
const std::filesystem::path& Application::persistentDataPath() { return s_Info.dataFolder; }
const DeploymentSettings& Application::deployment() { return s_Info.deployment; }
bool Application::isEditor() { return s_Info.isEditor; }
bool Application::isMobilePlatform() { return s_Info.isMobilePlatform; }

void Application::Start(const StartUp& startUp) {
  for (const auto& hook : startUp.beforeFirstScene) Log::Guard(hook);
  if (startUp.loadFirstScene) startUp.loadFirstScene();
  for (const auto& hook : startUp.afterFirstScene) Log::Guard(hook);
}

void Application::Run() {
  const WallClock& clock = WallClock::current();
  double lastFrame = clock.steadySeconds();
  while (!s_IsQuitting) {
    const double now = clock.steadySeconds();
    Loop::Step(static_cast<float>(std::min(now - lastFrame, kLongestFrame)));
    lastFrame = now;

    const int rate = vSyncCount == 0 && targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
    std::this_thread::sleep_for(std::chrono::duration<double>(now + 1.0 / rate - clock.steadySeconds()));
  }
}

void Application::Quit() { s_IsQuitting = true; }

bool Application::isQuitting() { return s_IsQuitting; }

void Application::Shutdown() {
  if (std::exchange(s_HasShutDown, true)) return;
  s_IsQuitting = true;

  Log::Guard([] { onQuit.Invoke(); });
  SceneManager::CloseAll();
  Lifecycle::FinishFrame();
  while (!s_CleanUps.empty()) {
    const std::function<void()> cleanUp = std::move(s_CleanUps.back());
    s_CleanUps.pop_back();
    Log::Guard(cleanUp);
  }
  Loop::Clear();
  onQuit.Clear();
  Log::onMessage.Clear();
}

void Application::AtShutdown(std::function<void()> cleanUp) { s_CleanUps.push_back(std::move(cleanUp)); }

}  // namespace korvane::platform
