/*
 * Drives the list, grid and wheel views with cells and data that scripts supply. `SpawnView`
 * builds a view beside an inactive cell that serves as its prefab, the script object `owner` fills
 * it, and the tests then read back the heights of the showing cells and the lines that the scripts
 * log when drawing. Heights are measured from the middle of a view 400 high, so its edges lie at
 * 200 and -200.
 */
#include <fmt/core.h>

#include "korvane/platform/views/components.h"
#include "korvane/scripthost/bindings/callbacks.h"
#include "korvane/scripthost/bridges/ilr_fancy_views.h"
#include "korvane/scripthost/domain/ilr_app.h"
#include "tests/support/script/script_test.h"
#include "tests/support/ui/ui_test.h"

namespace korvane::test {
namespace {

using List = ILRFancyScrollRectView;
using Grid = ILRFancyGridView;
using Wheel = ILRFancyScrollView;

/// Each view is 400 high, in the middle of the screen.
class ScriptListTest : public WithScript<UiTest> {
 protected:
  ScriptListTest() { RegisterViewComponents(); }

  // `cell` names both the cell component and, with `Bridge` added, the one that ties it to
  // `script`. `fields` follows a comma in the JSON, so it must hold at least one field.
  template <class View>
  Ref<View> SpawnView(const std::string& cell, const std::string& fields, const char* script = "Lists.Cell") {
    const Ref<GameObject> root = SpawnUi(fmt::format(R"({{"rect": {{}}, "children": [
      {{"name": "Cell", "active": false, "rect": {{"sizeDelta": [80, 40]}}, "components": [
        {{"type": "Image"}}, {{"type": "Button"}}, {{"type": "{0}"}},
        {{"type": "{0}Bridge", "scriptName": "{1}"}}]}},
      {{"name": "View", "rect": {{"sizeDelta": [400, 400]}}, "components": [
        {{"type": "Image"}}, {{"type": "Scroller"}}, {{"type": "{2}", "cellPrefab": "../Cell", {3}}}]}}]}})",
                                                     cell, script, TypeName<View>(), fields));
    // `Cells`, `Shown` and `HeightOf` read the view spawned last, so a second spawn turns them
    // away from the first view.
    m_View = root->transform().Find("View");
    return m_View->GetComponent<View>();
  }

  /// Eight rows fill it.
  Ref<List> SpawnList(int count) {
    // A row takes 40 + 10 = 50, and 400 / 50 = 8. The lines of the first drawing are dropped, so
    // tests see only later ones.
    const Ref<List> list = SpawnView<List>("ILRFancyScrollRectCell", R"("cellSize": 40, "spacing": 10)");
    CallScript(owner, "FillList", list, 0, count);
    Step();
    TakeLines();
    return list;
  }

  /// The cells that are showing, by the number that their script drew.
  std::map<int, Ref<Transform>> Cells() const {
    std::map<int, Ref<Transform>> cells;
    for (const auto& bridge : m_View->GetComponentsInChildren<ILRFancyCellBridge>())
      cells[std::stoi(bridge->gameObject().name())] = bridge->transform();
    return cells;
  }
  // Relies on the map being sorted by number, and needs at least one showing cell.
  std::pair<int, int> Shown() const { return {Cells().begin()->first, Cells().rbegin()->first}; }
  /// Above the middle of the view.
  float HeightOf(int number) const { return std::round(Cells().at(number)->localPosition().y); }

  const ScriptObject owner = NewScriptObject("Lists.Owner");

 private:
  Ref<Transform> m_View;
};

TEST_F(ScriptListTest, OnlyVisibleRowsExistAndOnlyThoseThatEnterAreDrawn) {
  const Ref<List> list = SpawnList(100'000);
  // Half a row is 25, so the view covers 25 to 425 of the content: row 0 still shows its lower
  // part, and row 8, which starts at 400, already its upper.
  list->JumpTo(0.5f);
  EXPECT_EQ(Shown(), std::pair(0, 8));
  const Ref<Transform> first = Cells().at(0);
  TakeLines();

  list->JumpTo(2.5f);
  EXPECT_THAT(TakeLines(), ElementsAre("9", "10"));
  // The cell that row 0 has left is used again for row 9 instead of a new one being made.
  EXPECT_EQ(Cells().at(9), first);

  list->JumpTo(99'999);
  // The last row rests on the lower edge: -200 + 40 / 2 = -180.
  EXPECT_EQ(HeightOf(99'999), -180);
  EXPECT_EQ(list->cellCount(), 9);

  CallScript(owner, "FillList", list, 0, 3);
  EXPECT_EQ(Shown(), std::pair(0, 2));
  EXPECT_EQ(HeightOf(0), 180);
  CallScript(owner, "FillList", list, 0, 0);
  EXPECT_THAT(Cells(), IsEmpty());
}

TEST_F(ScriptListTest, AlignsSelectsAndLaysOutAtOnce) {
  const Ref<List> list = SpawnList(100);
  EXPECT_EQ(list->SelectedIndex(), -1);
  using enum FancyAlignment;
  // The value 7 is no named alignment and must act as `Middle`.
  for (const auto& [alignment, height] :
       {std::pair{Upper, 180}, {Middle, 0}, {Lower, -180}, {FancyAlignment(7), 0}}) {
    list->JumpTo(50, alignment);
    EXPECT_EQ(HeightOf(50), height);
  }

  TakeLines();
  list->UpdateSelection(50);
  EXPECT_THAT(TakeLines(), IsEmpty());
  list->UpdateSelection(50, true);
  EXPECT_EQ(TakeLines().size(), Cells().size());

  Click(Cells().at(52));
  EXPECT_EQ(list->SelectedIndex(), 52);
  Advance(0.24f);
  // The last jump left row 50 in the middle, so row 52 was at -100 when clicked. It is on its way
  // to 180, and half of that way is 40.
  EXPECT_NEAR(HeightOf(52), 40, 25);
  Advance(0.3f);
  EXPECT_EQ(HeightOf(52), 180);

  list->JumpTo(0.f);
  list->setPaddingTop(30);
  list->setSpacing(0);
  // Read without a step in between: 200 - 30 of padding - 40 for row 0 - 20 for half of row 1 =
  // 110.
  EXPECT_EQ(HeightOf(1), 110);
}

TEST_F(ScriptListTest, FollowsTheWheelADragAndAFling) {
  const Ref<List> list = SpawnList(100);
  Scroll(list, -2);
  // Row 2 rests at 180 - 2 * 50 = 80, and each notch moves the content by 48.
  EXPECT_EQ(HeightOf(2), 80 + 2 * 48);

  list->JumpTo(10.f);
  Press({640, 360});
  MoveTo({640, 340});
  // Measured only after a first short move, so that what it takes to begin a drag does not count.
  // From there the row follows the pointer one to one, from 340 to 240.
  const float grabbed = HeightOf(14);
  MoveTo({640, 240});
  EXPECT_EQ(std::abs(HeightOf(14) - grabbed), 100);
  // Holding still before the release leaves no speed for a fling, so the list must stay where it
  // is.
  Advance(1);
  Release({640, 240});
  const float released = list->ScrollerPosition();
  Advance(1);
  EXPECT_NEAR(list->ScrollerPosition(), released, 0.01);
  EXPECT_EQ(list->SelectedIndex(), -1);

  list->JumpTo(10.f);
  Drag({640, 260}, {640, 460});
  const float flung = list->ScrollerPosition();
  Advance(5);
  // A drag of 200 is worth up to four rows from row 10, and the fling must then add more than two.
  EXPECT_GT(flung, 12);
  EXPECT_GT(list->ScrollerPosition(), flung + 2);

  list->JumpTo(0.f);
  Drag({640, 460}, {640, 260});
  // At the start of the list a drag may pull beyond the end, and the position springs back to
  // exactly 0.
  EXPECT_LT(list->ScrollerPosition(), 0);
  Advance(1);
  EXPECT_EQ(list->ScrollerPosition(), 0);
}

TEST_F(ScriptListTest, ATweenReadsAndWritesThroughScriptFunctions) {
  const Ref<List> list = SpawnList(100);
  list->JumpTo(10.f);
  CallScript(owner, "Glide", list);
  Advance(0.5f);
  // Halfway through a glide from 10 to 30.
  EXPECT_NEAR(list->ScrollerPosition(), 20, 0.5);
  Advance(0.6f);
  EXPECT_EQ(list->ScrollerPosition(), 30);
}

TEST_F(ScriptListTest, AGridFillsRowsAndTakesUpANewShapeAtItsNextLayout) {
  const Ref<Grid> grid = SpawnView<Grid>(
      "ILRFancyGridCell", R"("cellSize": [80, 100], "startAxisSpacing": 20, "startAxisCellCount": 3)");
  CallScript(owner, "FillGrid", grid, 1000);
  Step();
  // Item 5 is in row 5 / 3 = 1 and column 5 % 3 = 2. Columns lie 80 + 20 apart around the middle,
  // so x is 100, and y is 200 - 100 - 50 = 50.
  EXPECT_EQ(Cells().at(5)->localPosition().x, 100);
  EXPECT_EQ(HeightOf(5), 50);

  Click(Cells().at(10));
  EXPECT_EQ(grid->SelectedIndex(), 10);
  EXPECT_EQ(HeightOf(10), 0);
  // With row 3 in the middle the view covers 150 to 550 of the content, which is rows 1 to 5 and
  // so items 3 to 17.
  EXPECT_EQ(Shown(), std::pair(3, 17));

  // The selected cell is scrolled to all the same, and nothing is drawn again.
  TakeLines();
  // A float counts in rows and an integer names an item. Position 1.4 covers 140 to 540, the same
  // five rows, so no cell needs a new drawing.
  grid->JumpTo(1.4f);
  grid->JumpTo(10);
  EXPECT_EQ(HeightOf(10), 0);
  EXPECT_THAT(TakeLines(), IsEmpty());

  grid->JumpTo(999);
  EXPECT_EQ(Shown().second, 999);
  EXPECT_LE(grid->GetComponentsInChildren<ILRFancyGridCell>(true).size(), 18);

  grid->setCellSize({80, 50});
  grid->setStartAxisCellCount(4);
  grid->JumpTo(0.f);
  // Still the old shape, with item 3 in row 1. The padding then causes a layout, which puts it in
  // row 0 of four: 200 - 10 - 25 = 165.
  EXPECT_EQ(HeightOf(3), 50);
  grid->setPaddingTop(10);
  EXPECT_EQ(HeightOf(3), 165);
}

TEST_F(ScriptListTest, AWheelSelectsByClickAndBySnap) {
  const Ref<Wheel> wheel = SpawnView<Wheel>("ILRFancyCell", R"("scroller": ".", "cellInterval": 0.25)");
  wheel->GetComponent<Scroller>()->snap = true;
  CallScript(owner, "Listen", wheel);
  // Lets the wheel come to rest and drops the lines of drawing, which are not under test here.
  const auto takeSelections = [this] {
    Advance(0.4f);
    std::vector<std::string> lines = TakeLines();
    std::erase_if(lines, [](const std::string& line) { return !line.starts_with("selected"); });
    return lines;
  };

  CallScript(owner, "FillWheel", wheel, 0);
  // Selecting in an empty wheel must do nothing, and filling it afterwards must not report a
  // selection either.
  wheel->SelectCell(0);
  CallScript(owner, "FillWheel", wheel, 3);
  EXPECT_THAT(takeSelections(), IsEmpty());

  // The click and the call ask for the same cell, and it may be reported only once.
  Click(Cells().at(1));
  wheel->SelectCell(1);
  EXPECT_THAT(takeSelections(), ElementsAre("selected 1"));
  EXPECT_EQ(HeightOf(1), 0);

  Scroll(wheel, -1);
  wheel->SelectNextCell();
  EXPECT_THAT(takeSelections(), ElementsAre("selected 2"));
  EXPECT_EQ(HeightOf(2), 0);

  CallScript(owner, "StopListening", wheel);
  wheel->SelectPrevCell();
  EXPECT_THAT(takeSelections(), IsEmpty());
  EXPECT_EQ(HeightOf(1), 0);
}

TEST_F(ScriptListTest, ACellsErrorsReachTheCaller) {
  const Ref<List> list = SpawnList(10);
  EXPECT_THAT([&] { CallScript(owner, "FillList", list, -1, 10); },
              ThrowsMessage<ScriptException>(HasSubstr("a bad item")));
  // The same list is filled again after the error, to show that it remains usable.
  CallScript(owner, "FillList", list, 20, 3);
  EXPECT_EQ(Shown(), std::pair(20, 22));

  const Ref<List> unfinished =
      SpawnView<List>("ILRFancyScrollRectCell", R"("spacing": 0)", "Lists.Unfinished");
  EXPECT_THAT([&] { CallScript(owner, "FillList", unfinished, 0, 1); },
              ThrowsMessage<std::exception>(HasSubstr("UpdateContent")));
  const Ref<List> mismatched = SpawnView<List>("ILRFancyCell", R"("spacing": 0)");
  EXPECT_THROW(CallScript(owner, "FillList", mismatched, 0, 1), MissingObjectException);
}

TEST_F(ScriptListTest, AClickHandlerThatKeepsTheContextEndsWithTheView) {
  // Collecting first keeps leftovers out of the baseline, which does count the handle of `owner`.
  ILRApp::app()->CollectGarbage();
  const int handles = ScriptObject::liveCount();
  const Ref<List> list = SpawnList(10);
  CallScript(owner, "TieKnot", list);
  list->transform().parent()->gameObject().Destroy();
  Step();
  ILRApp::app()->CollectGarbage();
  EXPECT_EQ(ScriptObject::liveCount(), handles);
}

TEST_F(ScriptListTest, AScriptComparisonSortsItsOwnItems) {
  auto items = CallScript<std::vector<FancyItem>>(owner, "GetOwn");
  // A copy in the script's order, since the sort rearranges `items`; comparing with it shows that
  // the same items come back.
  const std::vector<FancyItem> own = items;
  const auto compare = CallScript<Comparison<FancyItem>>(owner, "Descending");
  std::ranges::sort(items, [&](const FancyItem& a, const FancyItem& b) { return compare(a, b) < 0; });
  EXPECT_THAT(items, ElementsAre(own[1], own[0], own[2]));

  EXPECT_EQ(dynamic_cast<ScriptItem&>(*own[0]).ToString(), "Lists.Item");
  EXPECT_EQ(dynamic_cast<ScriptItem&>(*own[1]).ToString(), "Lists.Named 3");
}

}  // namespace
}  // namespace korvane::test
