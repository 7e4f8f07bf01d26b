#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/button.h"
#include "korvane/platform/ui/canvas_group.h"
#include "korvane/platform/ui/dropdown.h"
#include "korvane/platform/ui/event_system.h"
#include "korvane/platform/ui/image.h"
#include "korvane/platform/ui/slider.h"
#include "korvane/platform/ui/toggle.h"
#include "korvane/util/common_utils.h"
#include "korvane/util/ui_extensions.h"
#include "tests/support/ui/ui_test.h"

namespace korvane::test {
namespace {

constexpr int kFinger = 0;

class ControlsTest : public UiTest {
 protected:
  /// A control from the sample's template of that name.
  template <class T>
  Ref<T> Add(Vector2 position = {}, const std::string& key = TypeName<T>(), Ref<Transform> parent = nullptr) {
    const auto prefab = std::static_pointer_cast<Prefab>(AddSampleAsset(key));
    const Ref<GameObject> object = Instantiate(prefab->root(), parent ? parent : Ref<Transform>(canvas()));
    object->rectTransform().setAnchoredPosition(position);
    Step();
    return object->GetComponent<T>();
  }

  /// Its viewport is 224 high, and its content 1224.
  Ref<ScrollRect> AddScrollView() {
    const auto view = Add<ScrollRect>({}, "ScrollView");
    view->content()->setSizeDelta({0, 1224});
    Step();
    return view;
  }

  void PressWith(KeyCode modifier, KeyCode key) {
    Input::Push({.kind = InputEvent::Kind::KeyDown, .key = modifier});
    PressKey(key);
    Input::Push({.kind = InputEvent::Kind::KeyUp, .key = modifier});
    Step();
  }
};

TEST_F(ControlsTest, AButtonClicksOnlyOnAWholeClickWhileInteractable) {
  const auto button = Add<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Click(button);
  Click(button, kFinger);
  EXPECT_EQ(clicks, 2);

  Drag(button, {0, 0});
  Drag({0, 0}, button);
  const auto group = canvas()->gameObject().AddComponent<CanvasGroup>();
  group->setInteractable(false);
  Click(button);
  EXPECT_EQ(clicks, 2);

  group->setInteractable(true);
  button->onClick.Add([&] { button->gameObject().Destroy(); });
  Click(button);
  Click({640, 360});
  EXPECT_EQ(clicks, 3);
}

TEST_F(ControlsTest, AControlShowsItsState) {
  const auto button = Add<Button>();
  const auto image = button->GetComponent<Image>();
  const auto tint = [&] {
    Advance(0.2f);
    return image->canvasRenderer().color;
  };
  MoveTo(button);
  EXPECT_EQ(tint(), button->colors().highlightedColor);
  button->gameObject().rectTransform().setAnchoredPosition({300, 0});
  EXPECT_EQ(tint(), button->colors().normalColor) << "It has moved away from under the pointer.";
  Press(button);
  EXPECT_EQ(tint(), button->colors().pressedColor);

  const auto circle = std::static_pointer_cast<Sprite>(AddSampleAsset("Circle"));
  button->setTransition(Selectable::Transition::SpriteSwap);
  button->setSpriteState({.pressedSprite = circle});
  EXPECT_EQ(tint(), kWhite);
  EXPECT_EQ(image->mainTexture(), circle->texture());
  Release(button);
  EXPECT_EQ(image->mainTexture(), image->sprite()->texture());
}

TEST_F(ControlsTest, AGroupKeepsOneToggleOn) {
  const auto group = canvas()->gameObject().AddComponent<ToggleGroup>();
  const Ref<Toggle> toggles[] = {Add<Toggle>({0, 50}), Add<Toggle>({0, -50})};
  std::string changes;
  for (int i = 0; i < 2; ++i) {
    toggles[i]->setGroup(group);
    toggles[i]->onValueChanged.Add(
        [&, i](bool isOn) { changes += fmt::format("{}{} ", isOn ? '+' : '-', i); });
  }
  for (const int i : {0, 1, 1}) Click(toggles[i]);
  EXPECT_EQ(changes, "+0 -0 +1 ");
  EXPECT_EQ(group->GetFirstActiveToggle(), toggles[1]);

  group->allowSwitchOff = true;
  Click(toggles[1]);
  EXPECT_FALSE(group->GetFirstActiveToggle());
}

TEST_F(ControlsTest, ASliderFollowsThePointerWithinItsRange) {
  const auto slider = Add<Slider>();
  slider->setMaxValue(100);
  slider->setWholeNumbers(true);
  Click({640, 360});
  EXPECT_EQ(slider->value(), 50);
  Drag({650, 360}, {650 + 72, 300});
  EXPECT_EQ(slider->value(), 75) << "The handle was taken beside its middle.";
  Drag({712, 360}, {0, 360});
  EXPECT_EQ(slider->value(), 0);
  slider->setValue(99.6f);
  EXPECT_EQ(slider->value(), 100);
}

TEST_F(ControlsTest, ASliderRaisesItsEventOnlyWhenItsValueChanges) {
  const auto slider = Add<Slider>();
  std::vector<float> changes;
  slider->onValueChanged.Add([&](float value) { changes.push_back(value); });
  slider->setMaxValue(10);
  slider->setValue(7.6f);
  slider->setValue(7.6f);
  slider->setWholeNumbers(true);
  slider->setValue(8.2f);
  slider->setMaxValue(5);
  slider->setMinValue(6);
  EXPECT_THAT(changes, ElementsAre(7.6f, 8, 5, 6));
}

TEST_F(ControlsTest, ASliderPutsItsSavedValueInRangeOnlyWhenItIsEnabled) {
  const Ref<GameObject> object = Spawn(
      R"({"active": false, "rect": {}, "components": [{"type": "Slider", "maxValue": 10, "value": 25}]})",
      Ref<Transform>(canvas()));
  const auto slider = object->GetComponent<Slider>();
  EXPECT_EQ(slider->value(), 25);
  object->SetActive(true);
  EXPECT_EQ(slider->value(), 10);
}

TEST_F(ControlsTest, ADragScrollsAndCoastsAndCallsOffAClick) {
  const auto view = AddScrollView();
  const auto button = Add<Button>({0, 480}, "Button", view->content());
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  const Vector2 start = Spot(button).position;
  Drag(start, start + Vector2(0, 4));
  EXPECT_EQ(clicks, 1) << "A shaky click is no drag.";

  Drag(start, start + Vector2(0, 25), 2, kFinger);
  EXPECT_EQ(clicks, 1);
  const float released = view->content()->anchoredPosition().y;
  Advance(4);
  EXPECT_GT(view->content()->anchoredPosition().y, released + 50);
  EXPECT_EQ(view->velocity(), Vector2(0));

  UIExtensions::ScrollToTop(*view);
  Drag({640, 440}, {640, 240});
  EXPECT_LT(view->content()->anchoredPosition().y, -20);
  Advance(2);
  EXPECT_NEAR(view->content()->anchoredPosition().y, 0, 0.02f);
}

TEST_F(ControlsTest, TheWheelAndTheBarScrollTogether) {
  const auto view = AddScrollView();
  Vector2 reported;
  view->onValueChanged.Add([&](Vector2 position) { reported = position; });
  Scroll(view, -5);
  EXPECT_NEAR(reported.y, 0.76f, 1e-4f);
  EXPECT_NEAR(view->verticalScrollbar()->value(), 0.76f, 1e-4f);
  Scroll(view, 50);
  EXPECT_NEAR(reported.y, 1, 1e-4f);

  Drag(view->transform().Find("Scrollbar/Handle"), {790, 0});
  EXPECT_NEAR(view->content()->anchoredPosition().y, 1000, 0.01f);
}

TEST_F(ControlsTest, ScrollToBottomCanCountContentThatWasJustAdded) {
  const auto view = AddScrollView();
  Spawn(R"({"rect": {"sizeDelta": [100, 2224]}})", view->content());
  view->content()->gameObject().AddComponent(*ComponentTypes::Find("VerticalLayoutGroup"));
  view->content()->gameObject().AddComponent<ContentSizeFitter>()->SetFit(
      ContentSizeFitter::FitMode::Unconstrained, ContentSizeFitter::FitMode::PreferredSize);
  UIExtensions::ScrollToBottom(*view, true);
  EXPECT_NEAR(view->content()->anchoredPosition().y, 2000, 0.01f);
}

TEST_F(ControlsTest, PassEventReachesTheFirstHandlerBehindTheTarget) {
  std::string clicked;
  Ref<Button> front;
  for (const char name : {'a', 'b', 'c'}) {
    front = Add<Button>();
    front->onClick.Add([&, name] { clicked += name; });
  }
  front->gameObject().AddComponent<PointerClickTrigger>()->onClick.Add([](const PointerEventData& data) {
    CommonUtils::PassEvent(data, &IPointerClickHandler::OnPointerClick);
  });
  Click(front);
  EXPECT_EQ(clicked, "cb");
}

TEST_F(ControlsTest, ADropdownOpensOverEverythingAndClosesOnAnyClick) {
  const auto dropdown = Add<Dropdown>();
  const auto covered = Add<Button>({0, -100});
  covered->onClick.Add([] { ADD_FAILURE() << "The click went through the list."; });
  dropdown->setOptions({"甲", "乙", "丙"});
  std::vector<int> values;
  dropdown->onValueChanged.Add([&](int value) { values.push_back(value); });
  const int objects = GameObject::liveCount();

  Click(dropdown);
  Click(covered);
  EXPECT_THAT(values, ElementsAre(1));
  EXPECT_EQ(dropdown->GetComponentInChildren<Text>()->text(), "乙");

  dropdown->gameObject().rectTransform().setAnchoredPosition({0, -320});
  Click(dropdown);
  EXPECT_GT(Spot(dropdown->transform().Find("Dropdown List")).position.y, 100) << "There is no room below.";
  Click({10, 10});
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_THAT(values, SizeIs(1));
  EXPECT_EQ(GameObject::liveCount(), objects);
}

TEST_F(ControlsTest, AnInputFieldEdits) {
  const auto field = Add<InputField>();
  TypeText("ignored");
  EXPECT_TRUE(field->placeholder()->enabled());
  Click(field);
  TypeText("a😀中\tb");
  EXPECT_FALSE(field->placeholder()->enabled());
  for (const KeyCode key : {KeyCode::LeftArrow, KeyCode::LeftArrow, KeyCode::Backspace}) PressKey(key);
  EXPECT_EQ(field->text(), "a中b");

  PressWith(KeyCode::LeftShift, KeyCode::End);
  Input::Push({.kind = InputEvent::Kind::Composition, .text = "ni"});
  PressKey(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "a");
  EXPECT_EQ(field->textComponent()->text(), "ani");
  TypeText("你好");
  EXPECT_EQ(field->textComponent()->text(), "a你好");

  Drag({490, 360}, {530, 360}, 2);
  PressKey(KeyCode::Delete);
  EXPECT_EQ(field->text(), "好");

  TypeText(std::string(60, 'x'));
  const Text& label = *field->textComponent();
  EXPECT_LE(label.CaretOffset(field->caretPosition()) - label.editing().scroll,
            label.rectTransform().rect().xMax());
  PressWith(KeyCode::LeftControl, KeyCode::A);
  TypeText("z");
  EXPECT_EQ(label.editing().scroll, 0);

  std::string ended;
  field->onEndEdit.Add([&](const std::string& text) { ended = text; });
  Click({10, 10});
  TypeText("ignored");
  EXPECT_EQ(ended, "z");
  EXPECT_EQ(field->text(), "z");
}

TEST_F(ControlsTest, ValidatorsAndTheLimitNeverSplitACharacter) {
  const auto field = Add<InputField>();
  field->characterLimit = 4;
  field->AddValidator([](const std::string&, int, char16_t added) { return added == u'a' ? u'A' : added; });
  field->AddValidator([](const std::string&, int, char16_t added) { return added == u'!' ? u'\0' : added; });
  field->setText("1");
  UIExtensions::FocusInputField(*field);
  TypeText("a!b😀cd");
  EXPECT_EQ(field->text(), "1Abc");
}

TEST_F(ControlsTest, TheKeyboardCanBeHandedFromFieldToField) {
  device->hasKeyboard = true;
  const auto first = Add<InputField>({0, 100});
  const auto second = Add<InputField>();
  first->onKeyboardStatusChanged.Add([&](KeyboardStatus status) {
    if (status == KeyboardStatus::Done) UIExtensions::FocusInputField(*second);
  });
  Click(first, kFinger);
  device->keyboard = KeyboardStatus::Done;
  Step(2);
  EXPECT_EQ(InputField::focused(), second);
  EXPECT_TRUE(device->isKeyboardVisible());

  second->gameObject().SetActive(false);
  EXPECT_FALSE(device->isKeyboardVisible());
  EXPECT_FALSE(EventSystem::currentSelectedGameObject());
}

}  // namespace
}  // namespace korvane::test
