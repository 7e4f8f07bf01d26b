#include "korvane/platform/ui/canvas.h"

#include "korvane/platform/core/type.h"
#include "korvane/platform/render/display.h"
#include "korvane/platform/ui/canvas_group.h"
#include "korvane/platform/ui/event_system.h"
#include "korvane/platform/ui/image.h"
#include "korvane/platform/ui/ui_tweens.h"
#include "tests/support/ui/ui_test.h"

namespace korvane::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

class CountingGraphic : public Graphic {
 public:
  int builds = 0;

 private:
  void OnPopulateMesh(Mesh&) override { ++builds; }
};

class CanvasTest : public UiTest {
 protected:
  static std::vector<std::string> HitsAt(Vector2 point) {
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll({.position = point}, hits);
    std::vector<std::string> names;
    for (const RaycastResult& hit : hits) names.push_back(hit.gameObject->name());
    return names;
  }

  static Rect PlaceOf(const GameObject& row, const char* child) {
    const RectTransform& rect = row.transform().Find(child)->gameObject().rectTransform();
    const Vector2 corner =
        Vector2(rect.localPosition()) + rect.rect().min() - row.rectTransform().rect().min();
    return Rect::FromMinMax(corner, corner + rect.rect().size());
  }
};

TEST_F(CanvasTest, OrderGroupsAndMasksDecideWhatIsSeenAndHit) {
  const auto root = SpawnUi(R"({"rect": {"sizeDelta": [100, 100]},
      "components": [{"type": "RectMask"}, {"type": "CanvasGroup"}], "children": [
      {"name": "Red", "rect": {"sizeDelta": [200, 200]}, "components": [{"type": "Image", "color": "#FF0000"}]},
      {"name": "Green", "rect": {"sizeDelta": [20, 20]}, "components": [{"type": "Image", "color": "#00FF00"}]}]})");
  EXPECT_THAT(Pixel(root), IsColor(kGreen));
  EXPECT_THAT(HitsAt({640, 360}), ElementsAre("Green", "Red"));
  EXPECT_THAT(Display::ComposeScreen().batches(), SizeIs(1));

  EXPECT_THAT(Pixel({689, 409}), IsColor(kRed));
  EXPECT_THAT(Pixel({690, 409}), IsColor(kBlack));
  EXPECT_THAT(HitsAt({700, 360}), IsEmpty());

  root->transform().Find("Red")->SetAsLastSibling();
  EXPECT_THAT(Pixel(root), IsColor(kRed));

  const auto group = root->GetComponent<CanvasGroup>();
  UITweens::Fade(*group, 0.5f, 0.1f);
  Advance(0.1f);
  EXPECT_THAT(Pixel({680, 360}), IsColor({0.5f, 0, 0}));
  group->setBlocksRaycasts(false);
  EXPECT_THAT(HitsAt({640, 360}), IsEmpty());
}

TEST_F(CanvasTest, TheScalerKeepsTheReferenceOnTheScreen) {
  canvas()->gameObject().AddComponent<CanvasScaler>();
  const auto box =
      SpawnUi(R"({"name": "Box", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
      "sizeDelta": [100, 100]}, "components": [{"type": "Image", "color": "#FF0000"}]})");
  Screen::SetSize(640, 480);
  Step();
  EXPECT_EQ(canvas()->rect().size(), Vector2(1280, 960));
  EXPECT_THAT(Pixel({590, 430}), IsColor(kRed));
  EXPECT_THAT(Pixel({589, 430}), IsColor(kBlack));
  EXPECT_THAT(HitsAt({591, 431}), ElementsAre("Box"));
}

TEST_F(CanvasTest, SlicedCornersKeepTheirSizeAndCanBeClickedThrough) {
  AddSampleAsset("Rounded");
  SpawnUi(R"({"name": "Box", "rect": {"sizeDelta": [400, 200]}, "components": [
      {"type": "Image", "sprite": {"asset": "Rounded"}, "alphaHitTestMinimumThreshold": 0.5}]})");
  EXPECT_THAT(Pixel({440, 260}), IsColor(kBlack));
  EXPECT_THAT(Pixel({445, 265}), IsColor(kWhite));
  EXPECT_THAT(HitsAt({441, 261}), IsEmpty());
  EXPECT_THAT(HitsAt({445, 265}), ElementsAre("Box"));
}

TEST_F(CanvasTest, AMeshIsRebuiltOnceAndOnlyWhenItWouldDiffer) {
  const auto graphic = GameObject::CreateRect("Counter", canvas())->AddComponent<CountingGraphic>();
  Step();
  graphic->rectTransform().setAnchoredPosition({5, 5});
  graphic->setColor(graphic->color());
  Step(3);
  EXPECT_EQ(graphic->builds, 1);

  graphic->setColor(kRed);
  graphic->rectTransform().setSizeDelta({10, 10});
  Step(3);
  EXPECT_EQ(graphic->builds, 2);
}

TEST_F(CanvasTest, AnOverlayCamerasCanvasIsHitBeforeThatOfALaterScene) {
  const auto spawnScreen = [this](const std::string& isOverlay) {
    return Spawn(R"({"children": [
        {"name": "Camera", "components": [{"type": "Camera", "isOverlay": )" +
                 isOverlay + R"(}]},
        {"name": "Canvas", "rect": {}, "components": [{"type": "GraphicRaycaster"}, {"type": "Image"},
          {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "../Camera"}]}]})");
  };
  const auto panels = spawnScreen("true");
  spawnScreen("false");
  Step();

  PointerEventData pointer;
  pointer.position = {640, 360};
  std::vector<RaycastResult> hits;
  EventSystem::RaycastAll(pointer, hits);
  ASSERT_THAT(hits, SizeIs(2));
  EXPECT_EQ(hits[0].gameObject->parent(), panels.get());
}

TEST_F(CanvasTest, ARowSharesItsRoom) {
  const auto row =
      SpawnUi(R"({"rect": {"sizeDelta": [300, 100]}, "components": [{"type": "HorizontalLayoutGroup",
      "padding": [10, 0, 20, 0], "spacing": 10, "childControlWidth": true, "childAlignment": "LowerRight"}], "children": [
      {"name": "A", "rect": {"sizeDelta": [0, 40]}, "components": [{"type": "LayoutElement", "minWidth": 20, "preferredWidth": 100}]},
      {"name": "Aside", "rect": {}, "components": [{"type": "LayoutElement", "ignoreLayout": true}]},
      {"name": "B", "rect": {"sizeDelta": [0, 60]}, "components": [{"type": "LayoutElement", "minWidth": 50, "flexibleWidth": 1}]}]})");
  EXPECT_EQ(PlaceOf(*row, "A"), (Rect{10, 0, 100, 40}));
  EXPECT_EQ(PlaceOf(*row, "B"), (Rect{120, 0, 160, 60}));

  row->rectTransform().setSizeDelta({150, 100});
  Step();
  EXPECT_EQ(PlaceOf(*row, "A").width, 60);
  EXPECT_EQ(PlaceOf(*row, "B").width, 50);

  row->transform().Find("B")->gameObject().SetActive(false);
  Step();
  EXPECT_EQ(PlaceOf(*row, "A"), (Rect{30, 0, 100, 40}));
}

}  // namespace
}  // namespace korvane::test
