#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/platform/core/event.h"
#include "korvane/platform/core/loop.h"
#include "korvane/platform/core/type_info.h"

namespace korvane::platform {

/// The addresses and the key of one deployment of the game. Whatever is not set is empty.
struct DeploymentSettings {
  static void Describe(Type<DeploymentSettings>& type);

  std::string gateUrl;
  std::string previewGateUrl;
  std::string localGateUrl;
  std::string contentBaseUrl;
  std::string contentSigningKey;
  /// Base64 of the Ed25519 key that remote catalogs must be signed with.
  std::string contentPublicKey;
  std::string timeServiceUrl;
  std::string googlePlayUrl;
  std::string appStoreUrl;

  /// Reads a JSON object with the keys above. The error for an unknown key or a wrong type names the key.
  static DeploymentSettings Load(const std::filesystem::path& file);

  /// A URL of these settings as the base to which callers append "/" and a path: without the slashes that may
  /// end it, so that it may be written either way.
  static std::string BaseUrl(std::string_view url);
};

/// What a game tells the platform about itself.
struct ApplicationInfo {
  /// Such as "com.example.cards".
  std::string identifier = "korvane";
  std::string version = "1.0";
  /// The persistent-data folder. Empty means a folder named `identifier` in the user's XDG data folder.
  std::filesystem::path dataFolder;
  bool isEditor = false;
  bool isMobilePlatform = false;
  /// No window shows the game, so what would only be seen there goes to the log as well. `Game` sets it from
  /// its window's options.
  bool isHeadless = false;
  DeploymentSettings deployment;
};

/// What happens on the way to the first frame, in this order.
struct StartUp {
  std::vector<std::function<void()>> beforeFirstScene;
  std::function<void()> loadFirstScene;
  std::vector<std::function<void()>> afterFirstScene;
};

/// The running program: its identity, its pace and its end.
class Application {
 public:
  /// Raised once, when the application ends, before any object is destroyed.
  static inline Event<> onQuit;

  /// Call it first. Creates the persistent-data folder, or throws `IOException`.
  static void Configure(ApplicationInfo info);

  static const std::string& identifier();
  static const std::string& version();
  static const std::filesystem::path& persistentDataPath();
  static const DeploymentSettings& deployment();
  static bool isEditor();
  static bool isMobilePlatform();
  static bool isHeadless();

  /// Frames a second while vertical sync is off; 0 or less leaves the choice to the platform.
  static inline int targetFrameRate = -1;
  static inline int vSyncCount = 1;
  static inline int qualityLevel = 0;

  /// A hook that fails is logged. An error of loading the first scene reaches the caller.
  static void Start(const StartUp& startUp);

  /// Steps frames at the target rate until `Quit`. SIGINT and SIGTERM quit too, from the time this starts
  /// until `Shutdown` ends; a second one while the game ends kills it. The caller then calls `Shutdown`.
  static void Run();

  /// Asks the application to end after this frame.
  static void Quit();
  static bool isQuitting();

  /// Whether the application has been asked to end: by `Quit`, by SIGINT or SIGTERM once `Run` has begun,
  /// or by a quit check, each of which it then treats as `Quit`. The loop asks it before each frame, and
  /// work that holds up the main thread asks it as it waits, so as to give up. Main thread.
  static bool IsQuitRequested();
  /// Adds a test, made by `IsQuitRequested`, of what else ends the game: a window that was closed, or a time
  /// limit, which would otherwise be seen only by a frame. Main thread; it lasts until it is disposed or
  /// `Shutdown` ends.
  static Subscription AddQuitCheck(std::function<bool()> check);

  /// Raises `onQuit`, destroys every object, runs the clean-ups and drops all scheduled work.
  static void Shutdown();

  /// For a module that holds threads or devices. Clean-ups run once the objects are gone, latest first.
  static void AtShutdown(std::function<void()> cleanUp);
};

}  // namespace korvane::platform
