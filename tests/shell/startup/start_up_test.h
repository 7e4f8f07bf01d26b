#pragma once

#include "korvane/ui/overlays/loading_panel.h"
#include "sample/backend/site.h"
#include "tests/support/ui/ui_test.h"

namespace korvane::test {

/// The sample's own content, in English, on its way from the splash to "Home", with servers that a test may
/// change or break.
class StartUpTest : public UiTest {
 protected:
  static constexpr auto kGate = "/serverConfig/appVersion";
  static constexpr auto kContent = "/content/release/android/1.0.6/";

  StartUpTest();

  /// Opens the start scene, and plays the first half of the splash.
  void StartGame();
  void WaitForHome();
  static Ref<LoadingPanel> loadingPanel();

  /// Adds a remote file to what is served, or replaces one, and gives the path that it is served at.
  std::string Publish(const std::string& key, const std::string& extension, const std::string& content);
  /// Puts the servers back as they were at first.
  void MendServers();
  int RequestsFor(std::string_view pathPrefix) const;

  /// Waits for a message window, and gives its title, its content and its buttons, from left to right.
  std::vector<std::string> WaitForWindow();
  void Answer(const std::string& buttonText);

  const std::filesystem::path served = tempFolder / "served";
  backend::Server server;
};

}  // namespace korvane::test
