// The sample game: a window, and a scene that shows the controls.

#include <fmt/core.h>

#include <cstdlib>
#include <map>

#include "korvane/platform/core/application.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/core/scene.h"
#include "korvane/platform/core/time.h"
#include "korvane/platform/desktop/window.h"
#include "korvane/platform/render/display.h"
#include "korvane/platform/ui/components.h"
#include "korvane/platform/ui/font.h"
#include "sample/options.h"

namespace korvane::sample {
namespace {

using Assets = std::map<std::string, std::shared_ptr<Asset>>;

std::shared_ptr<Asset> Load(const std::string& key, Assets& loaded) {
  if (loaded.contains(key)) return loaded[key];
  for (const auto& file : std::filesystem::recursive_directory_iterator(Files::programFolder() / "content")) {
    if (!file.is_regular_file() || file.path().stem() != key) continue;
    const AssetResolver resolver = [&](const std::string& other) { return Load(other, loaded); };
    const auto asset = AssetKinds::Decode({file.path().filename(), Files::ReadBytes(file.path()), resolver});
    return loaded[key] = asset;
  }
  throw IOException("There is no content with the key " + key + ".");
}

void LoadFirstScene() {
  Assets loaded;
  Font::setDefaultFont(std::dynamic_pointer_cast<Font>(Load("DefaultFont", loaded)));
  SceneManager::Load(dynamic_cast<SceneAsset&>(*Load("Controls", loaded)));
}

void QuitAfter(double seconds) {
  Loop::Every(FramePhase::EndOfFrame, [end = Time::Now(TimeBase::Wall) + seconds] {
    if (Time::HasReached(end, TimeBase::Wall)) Application::Quit();
  });
}

void Play(const Options& options) {
  Application::Configure({.identifier = "org.korvane.sample", .dataFolder = options.dataFolder});
  const Window window({.isHeadless = options.isHeadless});
  if (options.seconds) QuitAfter(*options.seconds);

  Application::Start({.beforeFirstScene = {RegisterUIComponents}, .loadFirstScene = LoadFirstScene});
  Application::Run();
  if (!options.screenshot.empty()) Files::Write(options.screenshot, Display::Capture()->EncodePng());
}

}  // namespace
}  // namespace korvane::sample

int main(int argc, char** argv) {
  using namespace korvane;
  int status = EXIT_SUCCESS;
  try {
    if (const auto options = sample::Options::Parse(argc, argv)) sample::Play(*options);
  } catch (...) {
    fmt::print(stderr, "korvane-sample: {}\n", Errors::Message());
    status = EXIT_FAILURE;
  }
  Application::Shutdown();
  return status;
}
