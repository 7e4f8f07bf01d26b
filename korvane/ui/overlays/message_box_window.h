#pragma once

#include <functional>
#include <string>

#include "korvane/platform/core/component.h"
#include "korvane/platform/core/delegate.h"

namespace korvane {

namespace platform {
class Button;
class InputField;
class Text;
}  // namespace platform

enum class MessageBoxType {
  Confirm,
  /// Without a cancel button, so that the back key does not close it either.
  Hint,
  SingleInput,
};

/// One window of `MessageBox`. An answer closes it, unless the answer's callback has shown another message in
/// it. Its setters give the window back, for a chain.
class MessageBoxWindow : public Component {
 public:
  static constexpr auto kDefaultPlaceholder = "请输入";

  static void Describe(Type<MessageBoxWindow>& type);

  MessageBoxWindow& SetType(MessageBoxType type);
  /// Call it after `Show`, which resets both texts.
  MessageBoxWindow& SetButtonText(const std::string& confirmText, const std::string& cancelText = {});
  MessageBoxWindow& SetTitle(const std::string& title);
  MessageBoxWindow& SetContent(const std::string& content);
  MessageBoxWindow& SetInputPlaceholder(const std::string& placeholder);

  MessageBoxWindow& OnConfirm(Action<> callback);
  /// For a `SingleInput` window: gets the text, before the plain callback runs.
  MessageBoxWindow& OnConfirm(Action<const std::string&> callback);
  MessageBoxWindow& OnCancel(Action<> callback);
  void ClearCallbacks() { m_Callbacks = {}; }

  /// While it is open, the back key cancels it.
  MessageBoxWindow& Show();
  /// Closes it without an answer.
  void Hide();

 private:
  friend class MessageBox;

  struct Callbacks {
    Action<> confirm;
    Action<> cancel;
    Action<const std::string&> confirmInput;
  };

  void OnInit();
  void OnConfirmBtnClick();
  void OnCancelBtnClick();
  void Answer(const std::function<void(const Callbacks&)>& run);
  void OnHideEnd();
  void ResetButtonText();

  Ref<Text> m_TitleLabel;
  Ref<Text> m_ContentLabel;
  Ref<Button> m_ConfirmButton;
  Ref<Button> m_CancelButton;
  /// May be left out.
  Ref<InputField> m_InputField;

  Ref<Text> m_ConfirmLabel;
  Ref<Text> m_CancelLabel;
  Ref<Text> m_InputPlaceholderLabel;
  Callbacks m_Callbacks;
  MessageBoxType m_LastMBType = MessageBoxType::Confirm;
  int m_ShowCount = 0;
};

}  // namespace korvane
