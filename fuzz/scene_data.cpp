// The input is a scene, a template or a skeleton. What loads is cloned, woken, clicked and composed.

#include <map>

#include "fuzz/fuzzer.h"
#include "fuzz/json_mutator.h"
#include "korvane/platform/core/application.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/core/input.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/core/loop.h"
#include "korvane/platform/core/random.h"
#include "korvane/platform/core/scene.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/device/device.h"
#include "korvane/platform/media/components.h"
#include "korvane/platform/render/display.h"
#include "korvane/platform/ui/components.h"
#include "korvane/platform/ui/font.h"
#include "korvane/platform/views/components.h"

namespace korvane::fuzz {
namespace {

/// What an input can refer to, each after what it needs.
constexpr const char* kSampleFiles[] = {"packaged/Circle.png",        "packaged/Arrow.png",
                                        "packaged/Check.png",         "packaged/RoundedTexture.png",
                                        "packaged/Rounded.sprite",    "packaged/Label.prefab",
                                        "packaged/Button.prefab",     "packaged/Toggle.prefab",
                                        "packaged/Slider.prefab",     "packaged/Scrollbar.prefab",
                                        "packaged/ScrollView.prefab", "packaged/Dropdown.prefab",
                                        "packaged/InputField.prefab", "remote/effects/Smiley.skeleton"};

// Show looks up the object named "Canvas" as the parent for prefabs, so that name has to stay. Run
// counts its objects while this stage is open, and returns to it after an input that loaded.
constexpr std::string_view kEmptyStage = R"({"objects": [
    {"name": "Camera", "components": [{"type": "Camera"}]},
    {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}]}]})";
// The actor refers to the asset "Input", so the skeleton must be added before this stage is
// opened.
constexpr std::string_view kSkeletonStage = R"({"objects": [
    {"name": "Camera", "components": [{"type": "Camera"}]},
    {"name": "Actor", "components": [
      {"type": "SkeletonAnimation", "skeletonDataAsset": {"asset": "Input"}, "startingAnimation": "idle"}]}]})";

/// One for each frame, in the middle of the screen: a click, then a drag.
constexpr std::pair<InputEvent::Kind, float> kPointerSteps[] = {
    {InputEvent::Kind::PointerMove, 0},   {InputEvent::Kind::PointerDown, 0},
    {InputEvent::Kind::PointerUp, 0},     {InputEvent::Kind::PointerDown, 0},
    {InputEvent::Kind::PointerMove, -40}, {InputEvent::Kind::PointerUp, -40}};
constexpr float kFrameSeconds = 0.3f;

// Keyed by the asset's own name and kept from one input to the next. The resolver in Add answers
// from here, so an asset can refer only to what was added before it.
std::map<std::string, std::shared_ptr<Asset>> s_Assets;

// The asset is stored only once it has been decoded, so input that throws adds no entry. A second
// asset of the same name takes the place of the first.
std::shared_ptr<Asset> Add(const std::string& fileName, ByteSpan bytes) {
  // An unknown key gives null. It is tested first because the map's index operator would insert an
  // empty entry for it.
  const auto resolver = [](const std::string& key) {
    return s_Assets.contains(key) ? s_Assets[key] : nullptr;
  };
  const auto asset = AssetKinds::Decode({fileName, {bytes.begin(), bytes.end()}, resolver});
  return s_Assets[asset->name()] = asset;
}

void Open(std::string_view scene) {
  SceneManager::Load(dynamic_cast<SceneAsset&>(*Add("Stage.scene", AsBytes(scene))));
}

// The kind is told from the text alone, and the order matters: text that contains both "objects"
// and "bones" in quotes is opened as a scene. Whatever has neither is taken for a prefab.
void Show(std::string_view text) {
  if (text.find("\"objects\"") != text.npos) return Open(text);
  if (text.find("\"bones\"") != text.npos) {
    Add("Input.skeleton", AsBytes(text));
    return Open(kSkeletonStage);
  }
  const auto prefab = std::static_pointer_cast<Prefab>(Add("Input.prefab", AsBytes(text)));
  const Ref<Transform> canvas = SceneManager::Find("Canvas")->transform();
  // The inner call clones the prefab's root, and the outer one clones that live copy, so both ways
  // of cloning run and two copies end up on the canvas.
  Instantiate(*Instantiate(prefab->root(), canvas), canvas);
}

// An unknown type still yields "enabled", so the list is never empty.
std::vector<std::string> FieldsOf(const std::string& typeName) {
  std::vector<std::string> names{"enabled"};
  if (const TypeInfo* type = ComponentTypes::Find(typeName)) {
    for (const TypeInfo::Field& field : type->fields) names.push_back(field.name);
  }
  return names;
}

}  // namespace

// The order counts: component types are registered before any content is decoded, the sample files
// follow in their listed order, and the empty stage is opened last so that the first input finds
// it in place.
void SetUp() {
  RegisterUIComponents();
  RegisterViewComponents();
  RegisterMediaComponents();
  Font::setDefaultFont(
      std::static_pointer_cast<Font>(Add("DefaultFont.ttc", Files::ReadBytes(KORVANE_FONT))));
  // The directory is dropped, so "packaged/Circle.png" is added as "Circle.png".
  for (const std::filesystem::path file : kSampleFiles)
    Add(file.filename(), Files::ReadBytes(KORVANE_SAMPLE_CONTENT / file));
  Open(kEmptyStage);
  // Exit handlers and the destructors of statics run in reverse order, so the map, which was built
  // before this is registered, still exists when it is cleared here.
  std::atexit([] {
    s_Assets.clear();
    Application::Shutdown();
  });
}

void Run(ByteSpan input) {
  // The console outlives its scene, and would be there for every later input.
  if (AsText(input).find("DebugConsole") != std::string_view::npos) return;
  const int objectsBefore = GameObject::liveCount();
  // The same seed each time makes an input behave the same when it is replayed.
  Random::Seed(1);
  try {
    Show(AsText(input));
  } catch (const FormatException&) {
    return Log::Exception();  // For whoever replays a seed and wonders why it does not load.
  }
  // One event goes with one frame, so a press and its release are never handled in the same step.
  // The six steps add up to 1.8 seconds of frame time.
  for (const auto& [kind, offset] : kPointerSteps) {
    Input::Push({.kind = kind, .position = Screen::size() / 2.f + offset});
    Loop::Step(kFrameSeconds);
    Display::ComposeScreen();
  }
  // Undoes the input before the count. Opening the empty stage replaces the scene, and erasing
  // "Input" drops a skeleton or prefab, so that the next input cannot refer to it.
  Open(kEmptyStage);
  s_Assets.erase("Input");
  Loop::Step(kFrameSeconds);
  Check(GameObject::liveCount() == objectsBefore);
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
  return MutateJson(data, size, maxSize, seed, FieldsOf);
}

}  // namespace korvane::fuzz
