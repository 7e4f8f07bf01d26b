// The sample game. Unless it is pointed at servers of its own, it brings the development backend along.

#include <fmt/core.h>

#include <cstdlib>

#include "korvane/platform/core/files.h"
#include "korvane/platform/core/time.h"
#include "korvane/platform/net/udp.h"
#include "korvane/platform/render/display.h"
#include "korvane/shell/startup/game.h"
#include "korvane/ui/overlays/block_panel.h"
#include "korvane/ui/panels/ui_manager.h"
#include "korvane/ui/scenes/scene_loader.h"
#include "sample/backend/room_service.h"
#include "sample/backend/site.h"
#include "sample/options.h"

namespace korvane::sample {
namespace {

constexpr auto kIdentifier = KORVANE_SAMPLE_IDENTIFIER;
constexpr auto kVersion = KORVANE_SAMPLE_VERSION;

/// Where the build has put the output of korvane-pack, and the public key of what it signed.
std::filesystem::path BuildFolder() { return Files::programFolder().parent_path() / "sample"; }
std::filesystem::path PackedFolder() { return BuildFolder() / "packed"; }

struct Backend {
  /// The backend's, with the key that the build signed the content with.
  DeploymentSettings settings() const {
    DeploymentSettings settings = site.settings();
    const std::string key = Files::ReadText(BuildFolder() / "content-signing.pub");
    settings.contentPublicKey = key.substr(0, key.find_last_not_of(" \n") + 1);
    return settings;
  }

  backend::Server server;
  backend::Site site{server, kVersion, PackedFolder() / "remote"};
  backend::RoomService rooms{server};
};

bool IsOnScreen(const std::string& scene) {
  return SceneLoader::currentSceneName() == scene && !SceneLoader::isLoading() &&
         !UIManager::IsPanelShow<BlockPanel>();
}

/// Runs `action` at the end of the first frame in which `condition` holds.
void When(std::function<bool()> condition, std::function<void()> action) {
  Loop::Schedule(FramePhase::EndOfFrame, [=] {
    if (!condition()) return false;
    action();
    return true;
  });
}

void FollowFlags(const Options& options) {
  if (options.seconds) {
    const double end = Time::Now(TimeBase::Wall) + *options.seconds;
    When([end] { return Time::HasReached(end, TimeBase::Wall); }, Application::Quit);
  }
  if (!options.untilScene.empty()) When([=] { return IsOnScreen(options.untilScene); }, Application::Quit);
  if (!options.scene.empty() && options.scene != "Home") {
    When([] { return IsOnScreen("Home"); }, [=] { SceneLoader::LoadScene(options.scene); });
  }
}

void Play(const Options& options) {
  std::optional<Backend> backend;
  if (options.settings.empty()) backend.emplace();
  UdpClient::broadcastAddress = "127.255.255.255";

  Game game({
      .application = {.identifier = kIdentifier,
                      .version = kVersion,
                      .dataFolder = options.dataFolder,
                      .deployment =
                          backend ? backend->settings() : DeploymentSettings::Load(options.settings)},
      .window = {.isHeadless = options.isHeadless},
      .packagedContent = PackedFolder() / "packaged",
  });
  FollowFlags(options);
  game.Run();

  if (!options.screenshot.empty()) Files::Write(options.screenshot, Display::Capture()->EncodePng());
  if (!options.untilScene.empty() && !IsOnScreen(options.untilScene)) {
    throw InvalidOperationException("The game ended before the scene " + options.untilScene +
                                    " was reached.");
  }
}

}  // namespace
}  // namespace korvane::sample

int main(int argc, char** argv) {
  try {
    if (const auto options = korvane::sample::Options::Parse(argc, argv)) korvane::sample::Play(*options);
    return EXIT_SUCCESS;
  } catch (...) {
    fmt::print(stderr, "korvane-sample: {}\n", korvane::Errors::Message());
    return EXIT_FAILURE;
  }
}
