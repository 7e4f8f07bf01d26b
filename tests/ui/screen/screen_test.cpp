/*
 * Changes the screen, safe area, keyboard and pointer of a simulated device and checks how the UI
 * adapts. Expected anchors are fractions of the screen, so they follow from the pixel sizes set
 * just before them. Most checks come after a Step or Advance, since the fitters react as frames
 * pass.
 */
#include "korvane/platform/ui/canvas.h"
#include "korvane/platform/ui/input_field.h"
#include "korvane/ui/screen/screen_fitters.h"
#include "tests/support/panels/panel_test.h"

namespace korvane::test {
namespace {

using ScreenTest = PanelTest;

// The tolerance allows for expected fractions rounded to four places, such as 80 / 2400 = 0.0333.
auto Near(float x, float y) {
  return testing::Truly([=](Vector2 point) { return glm::distance(point, {x, y}) < 1e-3f; });
}

TEST_F(ScreenTest, TheSafeAreaIsComputedOnceUnlessItIsToRefresh) {
  Screen::SetSize(2400, 1080);
  // Position, then size: the right edge is 80 + 2320 = 2400, the full width. The right anchor is
  // still 1 - 0.0333 = 0.9667, so the left inset is mirrored.
  device->safe = Rect{80, 0, 2320, 1080};
  StartUi();
  const auto fitted =
      Spawn(R"({"rect": {}, "components": [{"type": "SafeAreaFitter"}]})")->GetComponent<RectTransform>();
  const auto fixed = UIManager::GetLayerRectTransform(UILayer::Fixed);
  EXPECT_THAT(fixed->anchorMin(), Near(0.0333f, 0));
  EXPECT_THAT(fitted->anchorMax(), Near(0.9667f, 1));

  Screen::SetSize(1080, 2400);
  // Upright, the insets differ: 48 / 2400 = 0.02 below and (48 + 2232) / 2400 = 0.95 above.
  device->safe = Rect{0, 48, 1080, 2232};
  Step();
  EXPECT_THAT(fixed->anchorMin(), Near(0.0333f, 0));
  // Turning this on recomputes the area at once; the check below has no Step before it.
  UIManager::setIsSafeAreaAutoRefresh(true);
  EXPECT_THAT(fixed->anchorMin(), Near(0, 0.02f));
  EXPECT_THAT(fitted->anchorMax(), Near(1, 0.95f));

  UIManager::setEnableSafeAreaFitter(false);
  Advance(0.25f);
  EXPECT_THAT(fixed->anchorMax(), Near(1, 1));
}

TEST_F(ScreenTest, FittersFollowTheAspectRatio) {
  StartUi();
  const auto object = Spawn(R"({"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "scale": [2, 2]},
    "components": [{"type": "AspectRatioScaler"}, {"type": "RectAspectRatioFitter"}]})");
  // Inactive from here on, so the cases also show that both components follow the screen without
  // being active.
  object->SetActive(false);
  std::string raised;
  RectAspectRatioFitter& fitter = *object->GetComponent<RectAspectRatioFitter>();
  fitter.onGreaterThanMaxRatio.Add([&] { raised += "wide "; });
  fitter.onLowerThanMinRaito.Add([&] { raised += "narrow "; });
  fitter.onSuitableRaito.Add([&] { raised += "fine "; });

  // 2460 x 1080 is too wide: an inset of 30 / 2460 = 0.0122 on both sides leaves 2400, a ratio of
  // 20:9. 1920 x 1440 is too narrow: 120 / 1440 = 0.0833 leaves a height of 1200, or 16:10. The
  // last case is exactly 20:9, and the scale returns to its own 2 instead of building on 2.24.
  const std::tuple<int, int, Vector2, float> cases[] = {
      {2460, 1080, {0.0122f, 0}, 2}, {1920, 1440, {0, 0.0833f}, 2.24f}, {2400, 1080, {0, 0}, 2}};
  for (const auto& [width, height, inset, scale] : cases) {
    Screen::SetSize(width, height);
    Step(2);
    EXPECT_THAT(object->rectTransform().anchorMin(), Near(inset.x, inset.y));
    EXPECT_FLOAT_EQ(object->transform().localScale().x, scale);
  }
  EXPECT_EQ(raised, "wide narrow fine ");
}

TEST_F(ScreenTest, ThePanelOfTheFocusedFieldIsLiftedOverTheKeyboard) {
  Screen::SetSize(3840, 2160);
  StartUi({{"Form.prefab",
            R"({"rect": {"sizeDelta": [900, 900]}, "components": [{"type": "UIPanelBase"}], "children": [
    {"name": "Field", "from": {"asset": "InputField"}, "rect": {"anchoredPosition": [0, -300], "sizeDelta": [300, 60]}}]})"}});
  UIManager::canvasScaler()->referenceResolution = {1920, 1080};
  const auto panel = Await(UIManager::ShowAsync("Form"));
  device->hasKeyboard = true;
  // The keyboard covers 800 pixels, which is 400 canvas units at twice the reference size.
  device->host->frameHeight = 2160 - 800;
  Step();

  At<InputField>(panel, "Field")->ActivateInputField();
  Step(2);
  // The keyboard's top is at -540 + 400 = -140 and the field's bottom at -300 - 30 = -330. A lift
  // of 220 puts that bottom at -110, 30 above the keyboard.
  EXPECT_EQ(panel->gameObject().rectTransform().anchoredPosition(), Vector2(0, 220));
  // A host that stops reporting the height does not drop the panel; the keyboard closing does.
  device->host->frameHeight.reset();
  Step();
  EXPECT_EQ(panel->gameObject().rectTransform().anchoredPosition(), Vector2(0, 220));

  device->keyboard = KeyboardStatus::Done;
  Step();
  EXPECT_EQ(panel->gameObject().rectTransform().anchoredPosition(), Vector2(0, 0));
}

TEST_F(ScreenTest, ThePointerPassesThroughHolesAndTransparentPixels) {
  StartUi();
  AddSampleAsset("Circle");
  const auto cover = Spawn(
      R"({"rect": {"sizeDelta": [400, 400]}, "children": [{"name": "Hole", "rect": {"sizeDelta": [50, 50]}}],
    "components": [{"type": "Image", "sprite": {"asset": "Circle"}}, {"type": "IgnoreTransparentRaycast"},
                   {"type": "RectRaycastFilter", "target": "Hole"}]})",
      UIManager::rootPanel());
  // Measured from the centre at (640, 360): 100 to the right hits the circle, the centre lies in
  // the hole, and (190, 190) is inside the square but in a transparent corner of the sprite.
  for (const auto& [x, y, isOver] : {std::tuple(740, 360, true), {640, 360, false}, {830, 550, false}}) {
    MoveTo(Vector2(x, y));
    EXPECT_EQ(UIManager::IsOverUI(), isOver);
    EXPECT_EQ(UIManager::GetMouseOveredGameObject() == cover, isOver);
  }
}

}  // namespace
}  // namespace korvane::test
