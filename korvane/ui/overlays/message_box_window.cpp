/*
 * Runs one reusable message window from its setup to its answer. OnInit wires the buttons once;
 * after that each message sets its texts, type and callbacks and calls Show. Both buttons and the
 * back key end in Answer, which runs the matching callbacks and then closes the window unless a
 * new message has taken it over. Closing ends in OnHideEnd, which puts the defaults back for the
 * next message. The show count is what tells one message from the next.
 */
#include "korvane/ui/overlays/message_box_window.h"

#include <utility>

#include "korvane/platform/core/application.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/ui/button.h"
#include "korvane/platform/ui/input_field.h"
#include "korvane/platform/ui/text.h"
#include "korvane/ui/overlays/shortcut_manager.h"
#include "korvane/ui/panels/ui_panel_extension.h"
#include "korvane/util/common_utils.h"
#include "korvane/util/string_extensions.h"

namespace korvane {
namespace {

constexpr float kMobileScale = 1.4f;

}  // namespace

void MessageBoxWindow::Describe(Type<MessageBoxWindow>& type) {
  type.Field("titleLabel", &MessageBoxWindow::m_TitleLabel)
      .Field("contentLabel", &MessageBoxWindow::m_ContentLabel)
      .Field("confirmButton", &MessageBoxWindow::m_ConfirmButton)
      .Field("cancelButton", &MessageBoxWindow::m_CancelButton)
      .Field("inputField", &MessageBoxWindow::m_InputField);
}

void MessageBoxWindow::OnInit() {
  m_ConfirmButton->onClick.Add({this, &MessageBoxWindow::OnConfirmBtnClick});
  m_CancelButton->onClick.Add({this, &MessageBoxWindow::OnCancelBtnClick});
  m_ConfirmLabel = m_ConfirmButton->GetComponentInChildren<Text>();
  m_CancelLabel = m_CancelButton->GetComponentInChildren<Text>();
  if (m_InputField) m_InputPlaceholderLabel = m_InputField->placeholder().As<Text>();
  // Set once here, as the window object is reused for later messages.
  if (CommonUtils::IsMobilePlatform()) transform().setLocalScale(Vector3(kMobileScale));
}

MessageBoxWindow& MessageBoxWindow::SetType(MessageBoxType type) {
  using enum MessageBoxType;
  m_LastMBType = type;
  // The field shows for SingleInput alone, and the cancel button for all but Hint: a Hint has just
  // the confirm button, a SingleInput has all three.
  if (m_InputField) m_InputField->gameObject().SetActive(type == SingleInput);
  if (type == Confirm || type == Hint || type == SingleInput)
    m_CancelButton->gameObject().SetActive(type != Hint);
  return *this;
}

MessageBoxWindow& MessageBoxWindow::SetButtonText(const std::string& confirmText,
                                                  const std::string& cancelText) {
  m_ConfirmLabel->setText(confirmText);
  // Leaving out cancelText blanks the cancel label, as its default is an empty string.
  m_CancelLabel->setText(cancelText);
  return *this;
}

MessageBoxWindow& MessageBoxWindow::SetTitle(const std::string& title) {
  m_TitleLabel->setText(title);
  return *this;
}

MessageBoxWindow& MessageBoxWindow::SetContent(const std::string& content) {
  m_ContentLabel->setText(content);
  return *this;
}

MessageBoxWindow& MessageBoxWindow::SetInputPlaceholder(const std::string& placeholder) {
  if (m_InputPlaceholderLabel) m_InputPlaceholderLabel->setText(placeholder);
  return *this;
}

MessageBoxWindow& MessageBoxWindow::OnConfirm(Action<> callback) {
  m_Callbacks.confirm = std::move(callback);
  return *this;
}

MessageBoxWindow& MessageBoxWindow::OnConfirm(Action<const std::string&> callback) {
  m_Callbacks.confirmInput = std::move(callback);
  return *this;
}

MessageBoxWindow& MessageBoxWindow::OnCancel(Action<> callback) {
  m_Callbacks.cancel = std::move(callback);
  return *this;
}

MessageBoxWindow& MessageBoxWindow::Show() {
  // Counted even when the window is already open, so that Answer notices a message that replaced
  // the one it is answering.
  ++m_ShowCount;
  // A message that replaces an open one does not pass through OnHideEnd, so custom button texts
  // have to be cleared here as well.
  ResetButtonText();
  // Nobody can see the window, so a run that waits on it would otherwise say nothing of why.
  if (Application::isHeadless())
    Log::Info("Message window: {}: {}", m_TitleLabel->text(), m_ContentLabel->text());
  UIPanelExtension::Show(gameObject());
  // A Hint asks to block the other shortcuts while it is on top. The action is built again in
  // OnHideEnd, and it is taken off by being equal to this one.
  ShortcutManager::AddEscAction({this, &MessageBoxWindow::OnCancelBtnClick},
                                m_LastMBType == MessageBoxType::Hint);
  return *this;
}

void MessageBoxWindow::Hide() { UIPanelExtension::Hide(gameObject(), {this, &MessageBoxWindow::OnHideEnd}); }

void MessageBoxWindow::OnConfirmBtnClick() {
  Answer([this](const Callbacks& callbacks) {
    if (m_LastMBType == MessageBoxType::SingleInput && m_InputField) {
      callbacks.confirmInput(std::string(m_InputField->text()));
    }
    callbacks.confirm();
  });
}

void MessageBoxWindow::OnCancelBtnClick() {
  // The back key comes here too, so the state of the button decides whether cancelling is allowed.
  if (m_CancelButton->gameObject().activeSelf())
    Answer([](const Callbacks& callbacks) { callbacks.cancel(); });
}

// Runs the callbacks of the current message and closes the window only if it still shows that
// message. If the count is 4 on entry and a callback shows another message here, it becomes 5, and
// the window stays open with the new one.
void MessageBoxWindow::Answer(const std::function<void(const Callbacks&)>& run) {
  // The callbacks are taken out first, so that a message shown by one of them has only its own.
  const int answered = m_ShowCount;
  const Callbacks callbacks = std::exchange(m_Callbacks, {});
  try {
    run(callbacks);
  } catch (...) {
    // If a new message was shown before the exception, its callbacks are in place and must not be
    // overwritten by the old ones.
    if (m_ShowCount == answered) m_Callbacks = callbacks;  // The window stays open, for another try.
    throw;
  }
  if (m_ShowCount == answered) Hide();
}

// Undoes what one message may have changed, since the next one gets the same window. Setting the
// type back to Confirm also brings back the cancel button after a Hint.
void MessageBoxWindow::OnHideEnd() {
  ResetButtonText();
  SetType(MessageBoxType::Confirm);
  SetInputPlaceholder(StringExtensions::Translate(kDefaultPlaceholder));
  m_ConfirmButton->setInteractable(true);
  // Closing without an answer leaves the callbacks set, so they are dropped here and cannot run
  // for a later message.
  ClearCallbacks();
  if (m_InputField) m_InputField->setText("");
  ShortcutManager::RemoveEscAction({this, &MessageBoxWindow::OnCancelBtnClick});
}

void MessageBoxWindow::ResetButtonText() {
  SetButtonText(StringExtensions::Translate("确认"), StringExtensions::Translate("取消"));
}

}  // namespace korvane
