/*
 * Plays through the panels that lie over the others: the blocker, the loading bar, message boxes,
 * toasts and the shortcuts of the keyboard. Most checks rest on `trace`, to which callbacks add
 * words as they run, so that one string shows which of them ran, how often and in what order.
 */
#include "korvane/platform/ui/button.h"
#include "korvane/platform/ui/canvas_group.h"
#include "korvane/platform/ui/input_field.h"
#include "korvane/ui/overlays/block_panel.h"
#include "korvane/ui/overlays/hint_message_panel.h"
#include "korvane/ui/overlays/loading_panel.h"
#include "korvane/ui/overlays/message_box.h"
#include "korvane/ui/overlays/shortcut_manager.h"
#include "korvane/ui/scenes/events/scene_events.h"
#include "tests/support/panels/panel_test.h"

namespace korvane::test {
namespace {

class OverlaysTest : public PanelTest {
 protected:
  OverlaysTest() { StartUi(); }

  Action<> Note(std::string word) {
    return [this, word] { trace += word + " "; };
  }
  // Lets 0.3 seconds pass before the click, which also counts towards any delay that a test is
  // measuring.
  void Answer(MessageBoxWindow& window, const std::string& button) {
    Advance(0.3f);
    Click(At(window, "Window/Buttons/" + button));
  }
  // The panel has to exist already, as the result of `FindPanel` is used unchecked.
  static float BlockerAlpha() { return UIManager::FindPanel<BlockPanel>()->canvasGroup().alpha(); }

  std::string trace;
};

TEST_F(OverlaysTest, TheBlockerSwallowsClicksAndKeysAtOnceAndFadesInLate) {
  MessageBoxWindow& window = MessageBox::ShowWindow("", "", Note("confirm"), Note("cancel"));
  BlockPanel::ActiveDelayFadeIn(1, 0.5f);
  Answer(window, "Confirm");
  PressKey(KeyCode::Escape);
  EXPECT_EQ(trace, "");
  EXPECT_EQ(BlockerAlpha(), 0);
  Advance(1);
  EXPECT_EQ(BlockerAlpha(), 0.5f);

  // Blocking ends at once while the panel is still showing, so the same click now gets through.
  BlockPanel::Deactive(1);
  Answer(window, "Confirm");
  EXPECT_EQ(trace, "confirm ");
  EXPECT_TRUE(BlockPanel::GetIsShowing() && !BlockPanel::GetIsBlocking());
}

TEST_F(OverlaysTest, ALaterCallOfTheBlockerOverridesWhatIsPending) {
  BlockPanel::Deactive();
  BlockPanel::ActiveDelayFadeIn();
  // Hides the blocker while its delayed fade is pending. Two seconds later that fade must not have
  // brought it back.
  BlockPanel::Deactive(0);
  EXPECT_FALSE(BlockPanel::GetIsShowing());
  Advance(2);
  EXPECT_EQ(BlockerAlpha(), 0);

  // Each call comes before the last has run its course. The final one wins: the blocker ends at
  // 0.8, neither at 1 nor hidden.
  BlockPanel::Active(1);
  Advance(0.3f);
  BlockPanel::Deactive();
  Advance(0.1f);
  BlockPanel::Active(0.8f, false, "连接中");
  Advance(1);
  EXPECT_TRUE(BlockPanel::GetIsBlocking());
  EXPECT_EQ(BlockerAlpha(), 0.8f);
  EXPECT_EQ(UIManager::FindPanel<BlockPanel>()->GetComponentInChildren<Text>()->text(), "连接中");
}

TEST_F(OverlaysTest, TheLoadingBarCompletesAlsoWhenItHasRoundedUpOnItsWay) {
  const auto panel = Await(UIManager::ShowAsync<LoadingPanel>());
  // 0.996 would be rounded to 100% on the label, but it is not complete. The bar covers 0.4 in 0.2
  // seconds, so it has arrived after 0.6, and the step to 1 then completes without any more time.
  panel->LerpProgress(0.996f);
  Advance(0.2f);
  EXPECT_EQ(panel->progressLabel->text(), "40%");
  Advance(0.4f);
  EXPECT_FALSE(panel->loadingCompleted());
  panel->LerpProgress(1);
  EXPECT_TRUE(panel->loadingCompleted());

  panel->HideSelf();
  Advance(0.3f);
  // The panel is used again, so it must start over from 0%.
  UIManager::Show<LoadingPanel>();
  EXPECT_FALSE(panel->loadingCompleted());
  EXPECT_EQ(panel->progressLabel->text(), "0%");
}

TEST_F(OverlaysTest, TheBackKeyCancelsTwoWindowsFromTheTop) {
  MessageBox::ShowWindow("", "", nullptr, Note("replaced"));
  MessageBox::ShowWindow("", "", nullptr, Note("ui"));
  MessageBox::ShowWindow("", "", nullptr, Note("network"), MessageBoxType::Confirm,
                         MessageBoxWindowType::Network);
  // The second message takes the place of the first, whose callback is never called, while the
  // network message has a window of its own on top. That leaves two windows for three presses, and
  // the last press finds nothing to cancel.
  for (int press = 0; press < 3; ++press) {
    PressKey(KeyCode::Escape);
    Advance(0.3f);
  }
  EXPECT_EQ(trace, "network ui ");
  EXPECT_THAT(MessageBox::GetSafeInstance()->GetComponentsInChildren<MessageBoxWindow>(), IsEmpty());
}

TEST_F(OverlaysTest, AHeadlessRunLogsEachMessageAsItOpens) {
  const auto messages = [this] {
    std::vector<std::string> lines = Logged(LogType::Log);
    std::erase_if(lines, [](const std::string& line) { return !line.starts_with("Message window"); });
    return lines;
  };
  MessageBox::ShowWindow("Seen", "on the screen", nullptr);
  EXPECT_THAT(messages(), IsEmpty());

  app.isHeadless = true;
  // The change to `app` takes effect only once it is configured again.
  Application::Configure(app);
  MessageBox::ShowWindow("提示", "客户端版本不匹配提示", nullptr, nullptr, MessageBoxType::Hint);
  MessageBox::ShowWindowInputBox("Name", "Who are you?", nullptr);
  Advance(1);
  EXPECT_THAT(messages(), ElementsAre("Message window: 提示: 客户端版本不匹配提示",
                                      "Message window: Name: Who are you?"));
}

TEST_F(OverlaysTest, AHintCannotBeCancelledAndHoldsBackTheOtherKeys) {
  ShortcutManager::RegisterAction(KeyCode::F1, Note("help"));
  MessageBoxWindow& hint =
      MessageBox::ShowWindow("", "", Note("confirm"), Note("cancel"), MessageBoxType::Hint);
  // Neither key does anything while the hint is open. F1 works once the hint has been confirmed.
  PressKey(KeyCode::Escape);
  PressKey(KeyCode::F1);
  Answer(hint, "Confirm");
  Advance(0.3f);
  PressKey(KeyCode::F1);
  EXPECT_EQ(trace, "confirm help ");
}

TEST_F(OverlaysTest, AMessageShownByAnAnswerStaysOpenWithOnlyItsOwnCallbacks) {
  // The callback opens the next message in the window that is just being answered, so the closing
  // of the first must not close the second. "first" appears once in the trace, so the old callback
  // was not kept.
  MessageBoxWindow& window = MessageBox::ShowWindow("", "", [this] {
    trace += "first ";
    MessageBox::ShowWindowInputBox("", "", [this](const std::string& text) { trace += text; });
  });
  Answer(window, "Confirm");
  Advance(0.3f);
  Click(At(window, "Window/Input"));
  TypeText("名字");
  Answer(window, "Confirm");
  Advance(0.3f);
  EXPECT_EQ(trace, "first 名字");
  EXPECT_FALSE(window.gameObject().activeSelf());
  EXPECT_EQ(At<InputField>(window, "Window/Input")->text(), "");
}

TEST_F(OverlaysTest, ASceneChangeEmptiesTheStackAndKeepsTheShortcuts) {
  // The action removes itself while it is running, and the second press of A must find nothing.
  ShortcutManager::RegisterAction(KeyCode::A, [this] {
    trace += "a ";
    ShortcutManager::UnregisterAction(KeyCode::A);
  });
  ShortcutManager::RegisterAction(KeyCode::Escape, Note("never"));
  ShortcutManager::AddEscAction(Note("back"), true);
  ShortcutManager::setActive(false);
  PressKey(KeyCode::Escape);

  // The change of scene drops "back" from the stack and also ends the pause set by
  // `setActive(false)`, as A works again.
  SceneEvents::onPreload().Invoke("Next");
  for (const KeyCode key : {KeyCode::Escape, KeyCode::A, KeyCode::A}) PressKey(key);
  EXPECT_EQ(trace, "a ");
}

TEST_F(OverlaysTest, TheBackKeyPassesOverAnActionWhoseOwnerIsGone) {
  const auto owner = GameObject::Create("Owner");
  ShortcutManager::AddEscAction(Note("below"));
  // Tied to `owner`, this action lies on top until the object is destroyed; the key then has to
  // reach the one below.
  ShortcutManager::AddEscAction({owner.get(), [] {}}, true);
  owner->Destroy();
  Step();
  PressKey(KeyCode::Escape);
  EXPECT_EQ(trace, "below ");
}

TEST_F(OverlaysTest, ToastsStayThreeSecondsAndReuseTheirLines) {
  HintMessagePanel::Show("");
  EXPECT_FALSE(UIManager::FindPanel<HintMessagePanel>());
  HintMessagePanel::Show("1", HintLevel::Error);
  Advance(1);
  for (const char* text : {"2", "3", "4"}) HintMessagePanel::Show(text);
  const auto panel = UIManager::FindPanel<HintMessagePanel>();
  EXPECT_EQ(panel->GetComponentInChildren<Text>()->color(), Color(1, 0, 0, 1));

  // The first toast is 3.4 seconds old here and still counted, and 0.2 seconds later it is gone.
  // "5" then takes over its line, so the container has four children and not five.
  Advance(2.4f);
  EXPECT_THAT(Toasts(), SizeIs(4));
  Advance(0.2f);
  HintMessagePanel::Show("5");
  EXPECT_THAT(Toasts(), ElementsAre("2", "3", "4", "5"));
  EXPECT_EQ(panel->container->childCount(), 4);
}

}  // namespace
}  // namespace korvane::test
