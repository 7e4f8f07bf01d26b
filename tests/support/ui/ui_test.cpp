#include "tests/support/ui/ui_test.h"

#include "korvane/platform/core/files.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/render/display.h"
#include "korvane/platform/ui/canvas.h"
#include "korvane/platform/ui/components.h"
#include "korvane/platform/ui/font.h"
#include "korvane/platform/ui/graphic_raycaster.h"
#include "korvane/platform/ui/rect_utility.h"

void korvane::platform::PrintTo(const Color& color, std::ostream* out) {
  *out << fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", color.r, color.g, color.b, color.a);
}

namespace korvane::test {

testing::Matcher<Color> IsColor(Color expected) {
  const auto near = [&](const char* name, float Color::* channel) {
    return testing::Field(name, channel, testing::FloatNear(expected.*channel, 0.02f));
  };
  return AllOf(near("r", &Color::r), near("g", &Color::g), near("b", &Color::b));
}

UiTest::Spot::Spot(const GameObject& object) {
  const Ref<RectTransform> rect = object.GetComponent<RectTransform>();
  const Ref<Canvas> root = Canvas::RootOf(object);
  position = RectUtility::LocalToScreen(object.transform(), rect ? rect->rect().center() : Vector2(0),
                                        root ? root->eventCamera() : Camera::main());
}

UiTest::UiTest() {
  RegisterUIComponents();
  const auto font = AssetKinds::Decode({"DefaultFont.ttc", Files::ReadBytes(KORVANE_FONT)});
  assets[font->name()] = font;
  Font::setDefaultFont(std::static_pointer_cast<Font>(font));
}

Ref<RectTransform> UiTest::canvas() {
  if (!m_Canvas) {
    m_Canvas = GameObject::CreateRect("Canvas")->rectTransform();
    m_Canvas->gameObject().AddComponent<Canvas>();
    m_Canvas->gameObject().AddComponent<GraphicRaycaster>();
  }
  return m_Canvas;
}

Ref<GameObject> UiTest::SpawnUi(std::string_view json) {
  const Ref<GameObject> object = Spawn(json, canvas());
  Step();
  return object;
}

std::shared_ptr<Asset> UiTest::AddSampleAsset(const std::string& key) {
  if (assets.contains(key)) return assets[key];
  for (const auto& entry : std::filesystem::recursive_directory_iterator(KORVANE_SAMPLE_CONTENT)) {
    if (!entry.is_regular_file() || entry.path().stem() != key) continue;
    const auto asset =
        AssetKinds::Decode({entry.path().filename(), Files::ReadBytes(entry.path()),
                            [this](const std::string& other) { return AddSampleAsset(other); }});
    return assets[key] = asset;
  }
  throw ArgumentException("The sample has no content with the key " + key + ".");
}

void UiTest::MoveTo(Spot spot, int pointerId) {
  Send({.kind = InputEvent::Kind::PointerMove, .pointerId = pointerId, .position = spot.position});
}

void UiTest::Press(Spot spot, int pointerId) {
  Send({.kind = InputEvent::Kind::PointerDown, .pointerId = pointerId, .position = spot.position});
}

void UiTest::Release(Spot spot, int pointerId) {
  Send({.kind = InputEvent::Kind::PointerUp, .pointerId = pointerId, .position = spot.position});
}

void UiTest::Click(Spot spot, int pointerId) {
  Press(spot, pointerId);
  Release(spot, pointerId);
}

void UiTest::Drag(Spot from, Spot to, int frames, int pointerId) {
  Press(from, pointerId);
  for (int i = 1; i <= frames; ++i) {
    MoveTo(from.position + (to.position - from.position) * static_cast<float>(i) / static_cast<float>(frames),
           pointerId);
  }
  Release(to, pointerId);
}

void UiTest::Scroll(Spot spot, float notches) {
  Send({.kind = InputEvent::Kind::Scroll, .position = spot.position, .scroll = {0, notches}});
}

void UiTest::TypeText(std::string text) { Send({.kind = InputEvent::Kind::Text, .text = std::move(text)}); }

Color UiTest::Pixel(Spot spot) {
  return Display::Capture()->GetPixel(static_cast<int>(spot.position.x), static_cast<int>(spot.position.y));
}

void UiTest::Screenshot(const std::filesystem::path& file) {
  Files::Write(file, Display::Capture()->EncodePng());
}

void UiTest::Send(InputEvent event) {
  Input::Push(std::move(event));
  Step();
}

}  // namespace korvane::test
