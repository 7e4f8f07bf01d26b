/*
 * Runs the click, badge, spawner, pager, arrow and connector widgets on scenes written as JSON,
 * then reads the outcome from toasts, pixels, transforms or component state. The fixture starts
 * the UI with a Shop panel and adds the sample templates before a scene is spawned, because the
 * scenes name them by key. Results that arrive after loading are polled with WaitFor, while timed
 * ones are reached with Step and Advance, so moving those calls changes what a test observes.
 */
#include "korvane/platform/ui/button.h"
#include "korvane/platform/ui/line_renderer.h"
#include "korvane/platform/ui/scroll_rect.h"
#include "korvane/platform/ui/text.h"
#include "korvane/platform/views/scroll_snap.h"
#include "korvane/ui/widgets/prefab_spawner.h"
#include "korvane/ui/widgets/scroll_snap_helpers.h"
#include "korvane/ui/widgets/ui_item.h"
#include "tests/support/panels/panel_test.h"

namespace korvane::test {
namespace {

class ItemsTest : public PanelTest {
 protected:
  ItemsTest() {
    StartUi({{"Shop.prefab", R"({"rect": {}, "components": [{"type": "UIPanelBase"}]})"}});
    for (const char* key : {"Button", "PageDot", "ScrollView"}) AddSampleAsset(key);
  }
};

TEST_F(ItemsTest, AClickShowsAPanelOrSaysThatThereIsNone) {
  // Each string is pasted in after "panelName". The first also closes that component and adds a
  // Button entry with interactable false, so its click must neither open Shop nor raise a toast.
  // The second names a panel that StartUi was not given, and accounts for the single toast.
  for (const std::string settings : {R"("Shop"}, {"type": "Button", "interactable": false)", R"("Casino")"}) {
    Click(
        SpawnUi(R"({"from": {"asset": "Button"}, "components": [{"type": "ShowPanelOnClick", "panelName": )" +
                settings + "}]}"));
  }
  WaitFor([] { return !Toasts().empty(); });
  EXPECT_THAT(Toasts(), ElementsAre("该功能尚未开放，敬请期待！"));
  EXPECT_FALSE(UIManager::FindPanel("Shop"));
}

TEST_F(ItemsTest, LinksOpenPagesAndPanels) {
  const auto label =
      SpawnUi(
          R"({"rect": {"sizeDelta": [400, 40]}, "components": [{"type": "Text", "alignment": "MiddleCenter"},
    {"type": "OpenURLOnClickTMPLink"}, {"type": "ShowPanelOnClickTMPLink", "linkId": "shop", "panelName": "Shop"}]})")
          ->GetComponent<Text>();
  for (const std::string link : {"URL:http://127.0.0.1/a b;c", "my URL:x", "Shop", "shop"}) {
    // Checked before each click, so it also proves that the link "Shop" opened nothing: it differs
    // from the linkId "shop" in case alone.
    EXPECT_FALSE(UIManager::FindPanel("Shop"));
    label->setText("<link=\"" + link + "\">这里</link>");
    Click(label);
  }
  WaitFor([] { return UIManager::IsPanelShow("Shop"); });
  // The addresses are the links without their first four characters, which turns "my URL:x" into
  // "RL:x". Spaces and semicolons pass unchanged.
  EXPECT_THAT(device->openedUrls, ElementsAre("http://127.0.0.1/a b;c", "RL:x"));
}

TEST_F(ItemsTest, ALockedItemIsGreyAndExplainsItself) {
  const auto item =
      SpawnUi(
          R"({"from": {"asset": "Button"}, "components": [{"type": "LockableUIItem", "lockObject": "Label"}]})")
          ->GetComponent<LockableUIItem>();
  item->setIsLocked(true);
  Click(item);
  // The first click showed the default text. This one comes after SetLockedInfo and shows the text
  // given there.
  Click(item->SetLockedInfo("10 级解锁"));
  EXPECT_NEAR(Pixel(item).r, Pixel(item).b, 0.02f);

  item->setIsLocked(false);
  // Once unlocked, a click adds no third toast, and the lockObject is switched off.
  Click(item);
  EXPECT_THAT(Toasts(), ElementsAre("该功能尚未解锁", "10 级解锁"));
  EXPECT_TRUE(item->selectable()->interactable() && !At(item, "Label")->activeSelf());
}

TEST_F(ItemsTest, ABadgeShowsWhileAnyChildDoesOrDidWhenItWasDestroyed) {
  // B finds its parent by tag and C by a relative path, yet both report to A, whose Dot is the
  // badge.
  const auto mail = Spawn(R"({"name": "Mail", "children": [
    {"name": "A", "components": [{"type": "RedDot", "autoTagged": true, "redDotObject": "Dot"}],
     "children": [{"name": "Dot", "rect": {}, "components": [{"type": "Text"}]}]},
    {"name": "B", "components": [{"type": "RedDot", "parentTag": "Mail"}]},
    {"name": "C", "components": [{"type": "RedDot", "parent": "../A"}]}]})");
  const auto dot = At(mail, "A/Dot");
  const std::tuple<const char*, bool, bool> steps[] = {
      {"B", true, true}, {"C", true, true}, {"B", false, true}, {"C", false, false}, {"C", true, true}};
  // The dot follows the children together: B going off leaves it shown because C is still on, and
  // it hides when C goes off too. The last step leaves C on for the destruction below.
  for (const auto& [child, state, isShown] : steps) {
    At<RedDot>(mail, child)->setIsShow(state);
    EXPECT_EQ(dot->activeSelf(), isShown);
  }

  // C is destroyed while on and keeps counting, so switching B on and off afterwards cannot hide
  // the dot. The Step lets the destruction take effect first.
  At(mail, "C")->Destroy();
  Step();
  for (const bool state : {true, false}) At<RedDot>(mail, "B")->setIsShow(state);
  RedDot::FindWithTag("Mail")->setCount(12);
  EXPECT_TRUE(dot->activeSelf());
  EXPECT_EQ(dot->GetComponent<Text>()->text(), "12");
}

TEST_F(ItemsTest, ALabelTypesItselfAndGetsItsFont) {
  const auto label =
      Spawn(R"({"rect": {}, "components": [{"type": "Text"}, {"type": "AutoTyper", "displayText": "等待"},
    {"type": "DynamicFontReplacer"}]})",
            canvas())
          ->GetComponent<Text>();
  // The label begins with the whole text, then starts again from nothing and gains one character
  // per sample, taken every 0.5 seconds.
  for (const char* text : {"等待", "", "等", "等待", ""}) {
    EXPECT_EQ(label->text(), text);
    Advance(0.5f);
  }
  WaitFor([&] { return label->font() != nullptr; });
}

TEST_F(ItemsTest, ASpawnerAdoptsPlacedInstancesAndNeverDestroysAny) {
  AddAsset("Item.prefab", "{}");
  // The literal needs the delimiter j because "Item (1)" contains a parenthesis followed by a
  // quote, which would end a plain raw string.
  const auto spawner = Spawn(R"j({"components": [{"type": "PrefabSpawner", "prefab": {"asset": "Item"}}],
    "children": [{"name": "Item"}, {"name": "Other"}, {"name": "Item (1)"}]})j")
                           ->GetComponent<PrefabSpawner>();
  // This refers to the spawner's own list, so it shrinks with the later Spawn(1). Both placed
  // items are adopted in child order, Other is passed over, and one new instance makes up the
  // three.
  const PrefabSpawner::Objects& shown = spawner->Spawn(3);
  EXPECT_THAT(shown, ElementsAre(At(spawner, "Item"), At(spawner, "Item (1)"), testing::_));
  spawner->Spawn(1);
  EXPECT_THAT(shown, SizeIs(1));
  // The active transforms are the spawner, Item and Other. All four children still exist, as
  // surplus instances are switched off and not destroyed.
  EXPECT_THAT(spawner->GetComponentsInChildren<Transform>(), SizeIs(3));
  EXPECT_EQ(spawner->transform().childCount(), 4);

  std::vector<Ref<Button>> buttons;
  // The Item template is empty, so asking for its Button fails with the name of the missing type.
  EXPECT_THAT([&] { spawner->Spawn(2, buttons); }, ThrowsMessage<InvalidOperationException>("Button"));
}

TEST_F(ItemsTest, APagerFollowsSwipesIndicatorsAndItsTimer) {
  const auto pager =
      SpawnUi(
          R"({"rect": {"sizeDelta": [400, 200]}, "components": [{"type": "Graphic"}, {"type": "Scroller", "vertical": false},
      {"type": "ScrollSnap", "content": "Pages", "pagination": "Dots"}, {"type": "ScrollSnapAutoPager"}],
    "children": [{"name": "Pages", "rect": {}, "children": [{"name": "0", "rect": {}}, {"name": "1", "rect": {}}, {"name": "2", "rect": {}}]},
      {"name": "Dots", "rect": {}, "components": [{"type": "ToggleGroup"}, {"type": "HorizontalLayoutGroup"},
        {"type": "PrefabSpawner", "prefab": {"asset": "PageDot"}}, {"type": "ScrollSnapPagination", "pageCount": 2}]}]})")
          ->GetComponent<ScrollSnap>();
  const auto dots = At<ScrollSnapPagination>(pager, "Dots");
  // The 0.4 seconds let the page glide into place. Position, page number and toggle must then
  // agree.
  const auto expectPage = [&](int page) {
    Advance(0.4f);
    EXPECT_EQ(dots->currentPage(), page);
    EXPECT_NEAR(At(pager, "Pages/" + std::to_string(page))->rectTransform().anchoredPosition().x, 0, 0.01f);
    EXPECT_TRUE(dots->transform().GetChild(page)->GetComponent<Toggle>()->isOn());
  };
  // The data says two pages while three exist, so the count is raised before a third dot is
  // needed.
  dots->setPageCount(3);

  Drag({800, 420}, {550, 420}, 20);
  expectPage(1);
  Click(dots->transform().GetChild(0));
  expectPage(0);
  // A page beyond the end is clamped to the last one, 2.
  dots->JumpToPage(99);
  expectPage(2);
  // With the waits in expectPage, 0.4 + 3.3 + 0.4 seconds after the jump the timer has wrapped
  // from the last page to the first. Another 4.8 + 0.4 seconds bring page 1.
  Advance(3.3f);
  expectPage(0);
  Advance(4.8f);
  expectPage(1);
}

TEST_F(ItemsTest, ArrowsPointToWhereThereIsMore) {
  const auto view =
      SpawnUi(R"({"from": {"asset": "ScrollView"}, "children": [{"name": "Up"}, {"name": "Down"}],
    "components": [{"type": "ScrollableArrowController", "upArrow": "Up", "downArrow": "Down"}]})")
          ->GetComponent<ScrollRect>();
  const float viewport = view->viewport().rect().height;
  // Position 1 is the top and 0 the bottom. Content only 3 units taller than the viewport shows no
  // arrow, even halfway down.
  const std::tuple<float, float, bool, bool> cases[] = {
      {3, 0.5f, false, false}, {300, 1, false, true}, {300, 0.5f, true, true}, {300, 0, true, false}};
  for (const auto& [overhang, position, isUpShown, isDownShown] : cases) {
    view->content()->setSizeDelta({0, viewport + overhang});
    view->setVerticalNormalizedPosition(position);
    Step();
    EXPECT_EQ(At(view, "Up")->activeSelf(), isUpShown);
    EXPECT_EQ(At(view, "Down")->activeSelf(), isDownShown);
  }
  EXPECT_LT(At(view, "Up")->transform().localScale().x, 1);
}

TEST_F(ItemsTest, AConnectorLeavesEachNodeAtItsSide) {
  // The start is 200 left of the line's centre and 40 above it; its side's two points come first.
  const std::tuple<const char*, Vector2, Vector2> sides[] = {
      {"Left", {-250, 50}, {-300, 50}},   {"Right", {-150, 50}, {-100, 50}},
      {"Top", {-175, 60}, {-175, 110}},   {"Bottom", {-175, 20}, {-175, -30}},
      {"Center", {-200, 40}, {-200, 40}},
  };
  for (const auto& [side, onSide, turn] : sides) {
    // Braces are doubled because fmt::format fills in the side's name, and a single brace would
    // start a placeholder.
    const auto graph = SpawnUi(fmt::format(R"({{"rect": {{}}, "children": [
      {{"name": "A", "rect": {{"anchoredPosition": [-100, 40], "sizeDelta": [100, 40]}}}},
      {{"name": "B", "rect": {{"anchoredPosition": [300, -40], "sizeDelta": [100, 40]}}}},
      {{"name": "Line", "rect": {{}}, "components": [{{"type": "UILineRenderer"}}, {{"type": "UIConnector",
        "startConnector": {{"node": "../A", "type": "{}", "displacement": 0.5}},
        "endConnector": {{"node": "../B", "type": "Bottom", "displacement": -0.5, "seccondPoint": 10}}}}]}}]}})",
                                           side));
    // B's centre is (200, -40) from the line's. Its bottom is 20 lower, and displacement -0.5
    // moves it by half of the half width 50, giving (175, -60). The turn lies 10 further out and
    // precedes it, as the line arrives there.
    EXPECT_THAT(At<UILineRenderer>(graph, "Line")->points(),
                ElementsAre(onSide, turn, Vector2(175, -70), Vector2(175, -60)))
        << side;
  }
}

}  // namespace
}  // namespace korvane::test
