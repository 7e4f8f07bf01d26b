// The sample game. Unless it is pointed at servers of its own, it brings the development backend along.

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "korvane/platform/content/content.h"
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

/// Why the game was stopped before it ended by itself, if it was.
std::string s_Failure;

/// Takes `--scene` on from Home, once the content is up to date and so knows every scene there is.
void GoOnToScene(const std::string& scene) {
  const std::vector<std::string> scenes = Content::sceneKeys();
  if (std::ranges::count(scenes, scene) > 0) {
    SceneLoader::LoadScene(scene);
    return;
  }
  s_Failure =
      fmt::format("--scene: there is no scene {}. The content has {}.", scene, fmt::join(scenes, ", "));
  Application::Quit();
}

void FollowFlags(const Options& options) {
  if (options.seconds) {
    // Also while a blocking download holds the frames up.
    const double end = Time::Now(TimeBase::Wall) + *options.seconds;
    Application::AddQuitCheck([end] { return Time::HasReached(end, TimeBase::Wall); });
  }
  if (!options.untilScene.empty()) When([=] { return IsOnScreen(options.untilScene); }, Application::Quit);
  if (!options.scene.empty() && options.scene != "Home") {
    When([] { return IsOnScreen("Home"); }, [=] { GoOnToScene(options.scene); });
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
  if (!s_Failure.empty()) throw ArgumentException(s_Failure);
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
