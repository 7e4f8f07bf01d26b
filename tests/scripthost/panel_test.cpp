/*
 * Opens panels from in-memory prefabs and checks what their scripts hear, what happens when a
 * script class or a bridge is absent, and what is left after many openings. The fixture starts the
 * UI over the prefab table, and its script opener shows panels by name. A test then drives the
 * returned panel from C++ or through the opener, lets time pass and reads the log. Log lines are
 * how the script hooks become visible here, and taking them clears them, so each expectation
 * covers only what was logged since the last take.
 */
#include "tests/support/panels/panel_test.h"

#include "korvane/platform/ui/text.h"
#include "korvane/scripthost/bridges/ilr_fancy_views.h"
#include "korvane/scripthost/domain/ilr_app.h"
#include "tests/support/script/script_test.h"

namespace korvane::test {
namespace {

// Both bridges in Recorded name the same script class, so only the words "panel" and "sub" in the
// log tell the two apart. The names under "elements" are those of child objects, and a child
// renamed here must be renamed there too.
const ContentFiles kPanels = {{"Recorded.prefab", R"({"rect": {}, "components": [
      {"type": "ILRPanel"},
      {"type": "ILRPanelBridge", "scriptName": "Panels.Recorder", "elements": ["Sub"],
       "variables": [{"type": "Int", "name": "cost", "intValue": 3}]}],
      "children": [{"name": "Sub", "rect": {}, "components": [
        {"type": "ILRSubPanel"}, {"type": "ILRSubPanelBridge", "scriptName": "Panels.Recorder"}]}]})"},
                              {"Inert.prefab", R"({"rect": {}, "components": [
      {"type": "ILRPanel"}, {"type": "ILRPanelBridge", "scriptName": "Panels.Missing"}]})"},
                              {"Unbridged.prefab", R"({"rect": {}, "components": [{"type": "ILRPanel"}]})"},

                              // These two and DeckPanel.cs are the worked example of docs/scripting.md.
                              {"DeckPanel.prefab", R"(
{ "rect": {},
  "components": [
    { "type": "ILRPanel" },
    { "type": "ILRPanelBridge", "scriptName": "Game.DeckPanel", "elements": ["Close", "List"] } ],
  "children": [
    { "name": "Close", "from": { "asset": "Button" }, "rect": { "anchoredPosition": [0, -260] },
      "children": [{ "name": "Label", "components": [{ "type": "Text", "text": "Close" }] }] },
    { "name": "List", "rect": { "sizeDelta": [300, 400] },
      "components": [
        { "type": "RectMask" },
        { "type": "Scroller" },
        { "type": "ILRFancyScrollRectView", "cellPrefab": { "asset": "CardRow" }, "cellSize": 50 } ] } ] })"},
                              {"CardRow.prefab", R"(
{ "from": { "asset": "Label" }, "rect": { "sizeDelta": [300, 50] },
  "components": [
    { "type": "Text", "raycastTarget": true },
    { "type": "Button" },
    { "type": "ILRFancyScrollRectCell" },
    { "type": "ILRFancyScrollRectCellBridge", "scriptName": "Game.CardRow" } ] })"}};

class ScriptPanelTest : public WithScript<PanelTest> {
 protected:
  ScriptPanelTest() {
    StartUi(kPanels);
    // Drops what starting the UI logged, so that a test sees its own lines only. The opener is a
    // member and is therefore made before this body runs, which means that script calls must
    // already work once the base class is built.
    TakeLines();
  }

  // The script's Open returns a task, which is awaited here, so the panel is loaded when this
  // returns. The reference is null when the show fails, as with Unbridged.
  Ref<UIPanelBase> Open(const std::string& name) {
    return Await(CallScript<Task<Ref<UIPanelBase>>>(opener, "Open", name));
  }

  const ScriptObject opener = NewScriptObject("Panels.Opener");
};

TEST_F(ScriptPanelTest, HooksFollowTheFrameworksStepsAndTheirErrorsChangeNothing) {
  const Ref<UIPanelBase> panel = Open("Recorded");
  Advance(1);
  EXPECT_THAT(TakeLines(), ElementsAre("panel Init True 1", "panel OnShow", "panel OnRefresh"));
  EXPECT_EQ(panel->state(), UIPanelBase::State::Show);

  // These listeners write to the same log as the script, which fixes the order between them:
  // "showing" comes before OnShow, and "hiding" before OnHide.
  panel->OnShowing.Add([] { Log::Info("showing"); });
  panel->OnHiding.Add([] { Log::Info("hiding"); });
  panel->setAllowForceShow(true);
  // The panel is still shown at this point. The repeated opening runs OnShow and OnRefresh again
  // but not Init, since the same panel is used.
  Open("Recorded");
  Advance(1);
  panel->Pause();
  panel->HideSelf();
  EXPECT_THAT(TakeLines(),
              ElementsAre("showing", "panel OnShow", "panel OnRefresh", "hiding", "panel OnHide"));
  // OnHide has already been logged while the panel still counts as shown; that changes only as
  // time advances.
  EXPECT_TRUE(panel->isShow());
  Advance(1);
  EXPECT_FALSE(panel->isShow());

  UIManager::CleanPanels();
  Step();
  EXPECT_THAT(TakeLines(), ElementsAre("panel OnDestroy"));
}

TEST_F(ScriptPanelTest, ASubPanelHearsOfEachShowAndHide) {
  const Ref<UIPanelBase> panel = Open("Recorded");
  TakeLines();
  // Hiding a sub-panel that has not been shown yet logs nothing. Its script first speaks on the
  // first show, with Init in the call itself and OnShow only after time has advanced.
  CallScript(opener, "HideSub", panel);
  Advance(1);
  CallScript(opener, "ShowSub", panel);
  EXPECT_THAT(TakeLines(), ElementsAre("sub Init False 0"));
  Advance(1);
  EXPECT_THAT(TakeLines(), ElementsAre("sub OnShow"));

  CallScript(opener, "HideSub", panel);
  Advance(1);
  // The script is initialised by now, so OnShow is logged within the call, with no second Init and
  // no wait.
  CallScript(opener, "ShowSub", panel);
  EXPECT_THAT(TakeLines(), ElementsAre("sub OnHide", "sub OnShow"));
}

TEST_F(ScriptPanelTest, AnInertBridgeLeavesAnEmptyPanelAndAMissingOneFailsTheShow) {
  // A script class that cannot be found costs one error naming it, yet the panel still reaches its
  // Show state. Without any bridge, Open gives null instead.
  const Ref<UIPanelBase> inert = Open("Inert");
  Advance(1);
  EXPECT_EQ(inert->state(), UIPanelBase::State::Show);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Panels.Missing")));

  EXPECT_FALSE(Open("Unbridged"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ILRPanelBridge")));
}

TEST_F(ScriptPanelTest, TheWorkedExampleSelectsARowAndCloses) {
  const Ref<UIPanelBase> panel = Open("DeckPanel");
  Advance(1);
  EXPECT_EQ(panel->transform().parent(), UIManager::GetLayerRectTransform(UILayer::Popup));

  // The index counts from zero, so 6 is Card 7. A list 400 high with cells of 50 has room for
  // eight rows, which puts this one within reach of a click.
  const Ref<Text> row = At(panel, "List")->GetComponentsInChildren<Text>().at(6);
  Click(row);
  Advance(1);
  EXPECT_EQ(row->text(), "<color=yellow>Card 7</color>");
  EXPECT_NEAR(row->transform().localPosition().y, 0, 0.01);

  EXPECT_EQ(At<Text>(panel, "Close/Label")->text(), "Close") << "A button says what it does.";
  Click(At(panel, "Close"));
  Advance(1);
  EXPECT_FALSE(panel->isShow());
}

TEST_F(ScriptPanelTest, AScriptInstantiatesATemplateAndReachesItsScript) {
  EXPECT_EQ(Await(CallScript<Task<std::string>>(opener, "AddRow", Open("DeckPanel"))), "Game.CardRow");
}

TEST_F(ScriptPanelTest, AThousandOpeningsLeaveNothingBehind) {
  // Held, or each new panel would read the font anew.
  const auto font = Content::Load<Font>("DefaultFont");
  const auto openAndClose = [this](int times) {
    for (int i = 0; i < times; ++i) {
      const Ref<UIPanelBase> panel = Open("DeckPanel");
      // ASSERT_GE returns from the enclosing function on failure, so this lambda has to return
      // void, and a failure ends only the lambda's own loop.
      ASSERT_GE(At<ILRFancyScrollRectView>(panel, "List")->cellCount(), 8);
      Step();
      panel->HideSelf();
      // Every other opening finds the panel loaded, and gives its list new items.
      if (i % 2 == 1) UIManager::ReleasePanel(panel);
      Advance(0.4f);
    }
    ILRApp::app()->CollectGarbage();
  };
  // A first pair of openings creates whatever is made once and then kept, so the counts taken next
  // are a fair baseline. The number must be even: opening 0 leaves the panel loaded and opening 1
  // releases it, and an odd count would end with a panel still loaded.
  openAndClose(2);
  const int objects = GameObject::liveCount();
  const int handles = ScriptObject::liveCount();

  openAndClose(1000);
  EXPECT_EQ(GameObject::liveCount(), objects);
  EXPECT_EQ(ScriptObject::liveCount(), handles);
}

}  // namespace
}  // namespace korvane::test
