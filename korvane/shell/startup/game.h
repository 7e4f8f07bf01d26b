#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "korvane/platform/core/application.h"
#include "korvane/platform/desktop/window.h"

namespace korvane {

/// A game on the framework, from its start to its end. Its `main` can be this:
///
///     korvane::Game game({.application = {.identifier = "com.example.cards", .version = "1.0.0"}});
///     game.Run();
class Game {
 public:
  struct Options {
    ApplicationInfo application;
    Window::Options window;
    /// What `korvane-pack` wrote to OUT/packaged. Empty means "content" beside the program.
    std::filesystem::path packagedContent;
    /// Registers the game's own C++ components and kinds of asset, if it has any.
    std::function<void()> registerComponents;

    // These name packaged content. The font and the texts may be absent.
    std::string startScene = "Splash";
    std::string defaultFont = "DefaultFont";
    /// Translations for what the player reads before anything has been downloaded.
    std::string startUpTexts = "StartUpTexts";
  };

  /// Opens the window and the start scene. Throws when either cannot be had.
  explicit Game(const Options& options);
  /// Shuts the application down.
  ~Game();

  /// Runs frames until the application is asked to quit.
  void Run() { Application::Run(); }

  /// The way to the first frame, for a host that has a window and a loop of its own.
  static void Start(const Options& options);

 private:
  std::optional<Window> m_Window;
};

/// Every component and kind of asset that the framework and its platform have.
void RegisterComponents();

}  // namespace korvane
