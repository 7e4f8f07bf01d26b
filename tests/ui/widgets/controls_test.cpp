/*
 * Operates the UI controls through simulated presses, clicks, typing and time, and compares what
 * they show and report. Most tests build a control from JSON on top of a sample asset, collect its
 * events in a local list or string, and check the whole sequence at the end. An event that is
 * missing, doubled or out of order therefore fails the test. The last test creates components
 * without the partner they depend on and expects one error from each.
 */
#include "korvane/platform/ui/canvas_group.h"
#include "korvane/platform/ui/dropdown.h"
#include "korvane/platform/ui/scroll_rect.h"
#include "korvane/ui/widgets/input_field_helpers.h"
#include "korvane/ui/widgets/long_pressed_event_trigger.h"
#include "korvane/ui/widgets/selectable_modifier.h"
#include "korvane/ui/widgets/switch.h"
#include "korvane/ui/widgets/tab_switcher.h"
#include "tests/support/panels/panel_test.h"

namespace korvane::test {
namespace {

class ControlBehavioursTest : public PanelTest {
 protected:
  ControlBehavioursTest() {
    StartUi();
    // The JSON in the tests refers to these keys with "from", so they are added before anything is
    // spawned.
    for (const char* key : {"Button", "Toggle", "Dropdown", "InputField"}) AddSampleAsset(key);
  }
};

TEST_F(ControlBehavioursTest, AModifierShowsThePressAndReportsEachChangeOfInteractabilityOnce) {
  const auto button = SpawnUi(R"({"from": {"asset": "Button"},
    "components": [{"type": "CanvasGroup"}, {"type": "SelectableModifier", "modifyScale": true, "modifyOffset": true,
                    "outlineColorModifier": {"modifyMode": "Override"}}],
    "children": [{"name": "Label", "components": [{"type": "Outline"}]}]})");
  const auto label = At<Text>(button, "Label");
  std::vector<bool> changes;
  button->GetComponent<SelectableModifier>()->onInteractableChanged().Add(
      [&](bool is) { changes.push_back(is); });

  Press(button);
  EXPECT_EQ(label->color(), Color(0.8f, 0.8f, 0.8f, 1));
  EXPECT_EQ(label->GetComponent<Outline>()->effectColor(), Color(0.8f, 0.8f, 0.8f, 1));
  EXPECT_EQ(label->transform().localScale(), Vector3(0.9f));
  EXPECT_EQ(label->rectTransform().anchoredPosition(), Vector2(0, -1));
  Release(button);
  EXPECT_EQ(label->transform().localScale(), Vector3(1));

  button->GetComponent<CanvasGroup>()->setInteractable(false);
  // Three frames pass with the group disabled, yet the change is reported once.
  Step(3);
  Click(button);
  EXPECT_EQ(label->color(), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_THAT(changes, ElementsAre(false));
  // The first sound belongs to the press while enabled, the second to the click on the disabled
  // button.
  EXPECT_THAT(sounds->TakeNames(), ElementsAre("Click01", "Error01"));
}

TEST_F(ControlBehavioursTest, AToggleThatIsOnKeepsStillAndItsReverseIsRaised) {
  const auto toggle =
      SpawnUi(R"({"from": {"asset": "Toggle"}, "components": [{"type": "Toggle", "isOn": true},
    {"type": "SelectableModifier", "modifyScale": true, "click": "", "switchOff": "Hide01"},
    {"type": "ReverseToggleEvent", "onValueChangedReverse": [{"object": "Box", "call": "GameObject.SetActive"}]}]})");
  const auto label = At<Text>(toggle, "Label");
  const Color own = label->color();
  // The reverse event passes on the opposite value, so Box is off while the toggle is on and comes
  // on when it is switched off.
  EXPECT_FALSE(At(toggle, "Box")->activeSelf());
  Press(toggle);
  // The press does not shrink the label, although modifyScale is set, because the toggle is on.
  EXPECT_EQ(label->transform().localScale(), Vector3(1));
  Release(toggle);
  // Relative to the label's colour while on, the off state halves red, green and blue and keeps
  // alpha.
  EXPECT_EQ(label->color(), own * Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_TRUE(At(toggle, "Box")->activeSelf());
  EXPECT_THAT(sounds->TakeNames(), ElementsAre("Hide01"));
}

TEST_F(ControlBehavioursTest, ASwitchSlidesAndASecondClickTakesOver) {
  const auto object = SpawnUi(
      R"({"rect": {"sizeDelta": [80, 40]}, "components": [{"type": "Graphic"}, {"type": "Slider"}, {"type": "Switch"}]})");
  std::vector<bool> values;
  object->GetComponent<Switch>()->onValueChanged.Add([&](bool isOn) { values.push_back(isOn); });
  // Setting the value it already has reports nothing: the list below begins with the first click.
  object->GetComponent<Switch>()->setIsOn(false);
  for (int click = 0; click < 3; ++click) Click(object);
  // The value changes with the click but the handle slides after it, and the third click takes
  // over from the slide before it.
  EXPECT_LT(object->GetComponent<Slider>()->value(), 1);
  Advance(0.25f);
  EXPECT_EQ(object->GetComponent<Slider>()->value(), 1);
  EXPECT_THAT(values, ElementsAre(true, false, true));
}

TEST_F(ControlBehavioursTest, TabsPassOverThoseThatAreNotInteractable) {
  AddAsset("T.prefab", R"({"from": {"asset": "Toggle"}})");
  const auto tabs =
      SpawnUi(
          R"({"rect": {}, "components": [{"type": "ToggleGroup"}, {"type": "HorizontalLayoutGroup"}, {"type": "TabSwitcher", "initTabIndex": 9}],
    "children": [{"name": "A", "from": {"asset": "T"}, "components": [{"type": "Toggle", "group": "..", "interactable": false}]},
                 {"name": "B", "from": {"asset": "T"}, "components": [{"type": "Toggle", "group": ".."}]},
                 {"name": "C", "from": {"asset": "T"}, "components": [{"type": "Toggle", "group": ".."}]}]})")
          ->GetComponent<TabSwitcher>();
  // The initial index 9 is brought down to the last of three tabs.
  EXPECT_EQ(tabs->currentTabIndex(), 2);
  std::vector<int> changes;
  tabs->onTabChanged.Add([&](int index) { changes.push_back(index); });

  tabs->NextTab();
  tabs->PreviousTab();
  Click(At(tabs, "C"));
  tabs->cycle = false;
  tabs->NextTab();
  tabs->SwitchTo(-5);
  tabs->RefreshTabIndex();
  tabs->setSwitchable(false);
  Click(At(tabs, "C"));
  // From 2, NextTab wraps and passes over the disabled 0 to reach 1; PreviousTab passes over it
  // again and wraps to 2. Clicking the current tab and NextTab without cycling report nothing.
  // SwitchTo(-5) is limited to 0 even though that tab is disabled, and the refresh then moves on
  // to 1. Once switching is off, the click on C does nothing.
  EXPECT_THAT(changes, ElementsAre(1, 2, 0, 1));
}

TEST_F(ControlBehavioursTest, ALongPressCountsRealTimeAndSwallowsItsClick) {
  // A hold of 2 s still counts as long with scaled time stopped.
  Time::setTimeScale(0);
  const auto trigger =
      SpawnUi(R"({"from": {"asset": "Button"}, "components": [{"type": "LongPressedEventTrigger"}]})")
          ->GetComponent<LongPressedEventTrigger>();
  std::string presses;
  trigger->onShortPressed().Add([&](const PointerEventData&) { presses += "short "; });
  trigger->onLongPressed().Add([&] { presses += "long "; });
  // The long hold raises no short press on release; 0.44 s is still short.
  for (const float seconds : {2.f, 0.44f}) {
    Press(trigger);
    Advance(seconds);
    Release(trigger);
  }
  Press(trigger);
  // Leaving the button while pressed cancels the hold, so the second that follows adds nothing.
  MoveTo({0, 0});
  Advance(1);
  EXPECT_EQ(presses, "long short ");
}

TEST_F(ControlBehavioursTest, AnOpenedDropdownShowsItsCurrentOption) {
  const auto dropdown =
      SpawnUi(R"({"from": {"asset": "Dropdown"}, "components": [{"type": "DropdownAutoScroller"},
    {"type": "Dropdown", "options": ["1", "2", "3", "4", "5", "6", "7", "8", "9"], "value": 6}]})");
  Click(dropdown);
  Step();
  // Position 1 is the top: option 6 of indices 0 to 8 gives 1 - 6 / 8 = 0.25.
  EXPECT_NEAR(dropdown->GetComponentInChildren<ScrollRect>()->verticalNormalizedPosition(), 0.25f, 0.01f);
}

TEST_F(ControlBehavioursTest, FieldsTakeTheFocusLimitTheirWidthAndPassTheFocusOn) {
  device->hasKeyboard = true;
  const auto form = SpawnUi(R"({"rect": {}, "components": [{"type": "TMPInputFieldSwitcher"}], "children": [
    {"name": "A", "from": {"asset": "InputField"}, "components": [{"type": "TMPInputFieldAutoFocus"}, {"type": "TMPInputFieldBytesLimit", "maxCharacters": 6}]},
    {"name": "B", "from": {"asset": "InputField"}},
    {"name": "Gone", "from": {"asset": "InputField"}, "components": [{"type": "TMPInputFieldAutoFocus"}]}]})");
  // Destroyed before its delayed focus is due, so it must neither take the focus nor receive it
  // from B later.
  At(form, "Gone")->Destroy();
  Advance(0.2f);
  EXPECT_FALSE(InputField::focused());
  Advance(0.1f);
  TypeText("a卡牌游bc");
  // A Latin letter counts 1 and a Chinese character 2: 1 + 2 + 2 = 5, 游 would make 7 and is left
  // out, b makes 6, and c no longer fits.
  EXPECT_EQ(At<InputField>(form, "A")->text(), "a卡牌b");
  // 1 + 2 + 4 = 7: the emoji takes two UTF-16 units, each counted as 2.
  EXPECT_EQ(TMPInputFieldBytesLimit::GetStringLength("aé😀"), 7);

  device->keyboard = KeyboardStatus::Done;
  Step(2);
  EXPECT_EQ(InputField::focused(), At<InputField>(form, "B"));
  device->keyboard = KeyboardStatus::Done;
  Step(2);
  // B is the last field left, and the focus does not go back round to A.
  EXPECT_FALSE(InputField::focused());
}

TEST_F(ControlBehavioursTest, AComponentWithoutItsPartnerReportsThatOnce) {
  // A std::string, not a literal, so that it can be joined with the JSON text below.
  for (const std::string type :
       {"SelectableModifier", "Switch", "TabSwitcher", "ReverseToggleEvent", "TMPInputFieldBytesLimit",
        "AutoTyper", "ScrollableArrowController", "ScrollSnapPagination"}) {
    SpawnUi(R"({"rect": {}, "components": [{"type": ")" + type + R"("}]})");
    // Two frames pass, so an error repeated per frame would show up as a second entry.
    Step(2);
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("MissingObjectException"))) << type;
  }
}

}  // namespace
}  // namespace korvane::test
