#pragma once

#include "korvane/platform/core/rect_transform.h"
#include "korvane/platform/desktop/window.h"
#include "tests/support/engine_test.h"

namespace korvane::platform {

void PrintTo(const Color& color, std::ostream* out);

}  // namespace korvane::platform

namespace korvane::test {

/// Matches a colour whose red, green and blue are each within 2 % of those expected.
testing::Matcher<Color> IsColor(Color expected);

/// An engine with a headless screen of 1280 by 720, the toolkit's components and the game's font, which is
/// both the default font and the asset "DefaultFont". Input goes in as real events, a frame for each.
class UiTest : public EngineTest {
 protected:
  /// A point of the screen, or the middle of an object or a component.
  struct Spot {
    Spot(float x, float y) : position(x, y) {}
    Spot(Vector2 point) : position(point) {}
    Spot(const GameObject& object);
    Spot(const Component& component) : Spot(component.gameObject()) {}
    template <class T>
    Spot(const Ref<T>& target) : Spot(*target) {}

    Vector2 position;
  };

  UiTest();

  /// An overlay canvas that takes input, whose units are pixels. It is made on first use.
  Ref<RectTransform> canvas();
  /// Makes an object from its JSON under `canvas()`, and steps a frame.
  Ref<GameObject> SpawnUi(std::string_view json);

  /// Adds a file of the sample's content by its key, after whatever it refers to. The templates "Label",
  /// "Button", "Toggle", "Slider", "Scrollbar", "ScrollView", "Dropdown" and "InputField" are among them.
  std::shared_ptr<Asset> AddSampleAsset(const std::string& key);

  void MoveTo(Spot spot, int pointerId = InputEvent::kMouse);
  void Press(Spot spot, int pointerId = InputEvent::kMouse);
  void Release(Spot spot, int pointerId = InputEvent::kMouse);
  void Click(Spot spot, int pointerId = InputEvent::kMouse);
  /// Presses, moves in `frames` equal steps, and lets go at full speed.
  void Drag(Spot from, Spot to, int frames = 5, int pointerId = InputEvent::kMouse);
  /// Up is positive.
  void Scroll(Spot spot, float notches);
  void TypeText(std::string text);

  /// What the screen shows there now.
  Color Pixel(Spot spot);
  /// Writes a PNG of the screen, to look at.
  void Screenshot(const std::filesystem::path& file);

 private:
  void Send(InputEvent event);

  Window m_Window{{.isHeadless = true}};
  Ref<RectTransform> m_Canvas;
};

}  // namespace korvane::test
