/*
 * Gives the startup tests their common ground: a copy of the sample's content in a temporary
 * folder, an in-process server for it, and a game started against both. Tests change the copy
 * through Publish or lay their own routes over the server's. MendServers takes such routes back
 * but leaves the folder alone, so published files stay. The waiting helpers run the game until a
 * window or "Home" is there, and Answer then clicks in that window.
 */
#include "tests/shell/startup/start_up_test.h"

#include <algorithm>

#include "korvane/platform/content/catalog.h"
#include "korvane/platform/core/files.h"
#include "korvane/shell/startup/game.h"
#include "korvane/shell/startup/preload_manager.h"
#include "korvane/ui/overlays/message_box.h"
#include "korvane/ui/panels/ui_manager.h"
#include "korvane/ui/scenes/scene_loader.h"
#include "korvane/ui/settings/internal_settings_manager.h"

namespace korvane::test {
namespace {

/// Long enough for a window to open or close.
constexpr float kAnimationSeconds = 0.4f;

std::vector<Ref<Text>> WindowLabels() {
  const Ref<MessageBox> box = UIManager::FindPanel<MessageBox>();
  // A box that exists but is hidden counts as no window, so an empty list tells WaitForWindow to
  // go on waiting.
  if (!box || !box->gameObject().activeInHierarchy()) return {};
  return box->GetComponentsInChildren<Text>();
}

}  // namespace

StartUpTest::StartUpTest() {
  server.KeepRequests();
  std::filesystem::copy(KORVANE_SAMPLE_PACKED "/remote", served);
  MendServers();
}

void StartUpTest::MendServers() {
  // Replaces the deployment settings as a whole, so a URL or a key that a test has put there is
  // lost.
  app.deployment = backend::Site(server, "1.0.6", served).settings();
  Application::Configure(app);
}

void StartUpTest::StartGame() {
  // Applies what the test has changed in the settings since the constructor ran.
  Application::Configure(app);
  Game::Start({.packagedContent = KORVANE_SAMPLE_PACKED "/packaged"});
  InternalSettingsManager::ChangeLanguage(LanguageType::English);
  Advance(1.2f);
}

void StartUpTest::WaitForHome() {
  // The pauses on the way are game time, which need not pass at the pace of the wall clock.
  WaitFor([this] {
    if (PreloadManager::isPreloaded()) Step(5);
    return SceneLoader::currentSceneName() == "Home";
  });
}

Ref<LoadingPanel> StartUpTest::loadingPanel() { return UIManager::FindPanel<LoadingPanel>(); }

std::string StartUpTest::Publish(const std::string& key, const std::string& extension,
                                 const std::string& content) {
  const Catalog old = Catalog::Parse(Files::ReadText(served / Catalog::kFileName));
  std::vector<CatalogEntry> entries = old.Closure(old.keys());
  // Without this, a replaced key would stand in the catalog twice.
  std::erase_if(entries, [&](const CatalogEntry& entry) { return entry.key == key; });
  // The file is named by the hash of its content, so new content under the same key gets a new
  // path.
  const std::string file = Catalog::HashOf(AsBytes(content));
  entries.push_back({key, extension, std::ssize(content), file, /*remote=*/true});

  const std::string catalog = Catalog::ToText(entries);
  Files::Write(served / file, content);
  Files::Write(served / Catalog::kFileName, catalog);
  Files::Write(served / Catalog::kHashFileName, Catalog::HashOf(AsBytes(catalog)));
  return kContent + file;
}

int StartUpTest::RequestsFor(std::string_view pathPrefix) const {
  return static_cast<int>(std::ranges::count_if(server.requests(), [&](const backend::Request& request) {
    return request.path.starts_with(pathPrefix);
  }));
}

std::vector<std::string> StartUpTest::WaitForWindow() {
  WaitFor([] { return !WindowLabels().empty(); });
  Advance(kAnimationSeconds);
  std::vector<std::string> texts;
  // The labels are fetched anew, after the window has finished opening.
  for (const Ref<Text>& label : WindowLabels()) texts.push_back(label->text());
  return texts;
}

void StartUpTest::Answer(const std::string& buttonText) {
  for (const Ref<Text>& label : WindowLabels()) {
    // The whole text must match. With no window open there are no labels, and the call throws.
    if (label->text() == buttonText) return Click(label);
  }
  throw ArgumentException("No button reads " + buttonText);
}

}  // namespace korvane::test
