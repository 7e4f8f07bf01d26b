/*
 * Hands each message to the window of its type and keeps one window per type for reuse. Both Show
 * calls go through BringUp, which loads the panel, finds or creates the window and makes the panel
 * visible. They then fill the window by a chain of setters that ends in its own Show. The windows
 * run their buttons and callbacks themselves.
 */
#include "korvane/ui/overlays/message_box.h"

#include "korvane/platform/core/type.h"
#include "korvane/ui/panels/ui_manager.h"

namespace korvane {

void MessageBox::Describe(Type<MessageBox>& type) {
  type.Base<UIPanelBase>()
      .Field("windowPrefab", &MessageBox::m_WindowPrefab)
      .Field("windowsContainer", &MessageBox::m_WindowsContainer);
}

void MessageBox::OnAwake() {
  UIPanelBase::OnAwake();
  const Ref<MessageBoxWindow> placed = m_WindowsContainer->GetComponentInChildren<MessageBoxWindow>();
  // OnInit wires the buttons, so it must run once for each window before its first message;
  // BringUp does the same for windows it creates.
  placed->OnInit();
  m_WindowDict[MessageBoxWindowType::UI] = placed;
  placed->gameObject().SetActive(false);
}

Ref<MessageBox> MessageBox::GetSafeInstance() {
  if (!s_Instance) {
    // Preloading does not show the panel, so asking for the instance puts nothing on screen.
    UIManager::PreloadPanel<MessageBox>();
    s_Instance = UIManager::FindPanel<MessageBox>();
  }
  return s_Instance;
}

MessageBoxWindow& MessageBox::BringUp(MessageBoxWindowType windowType) {
  MessageBox& panel = *GetSafeInstance();
  // The lookup adds an empty entry for a type not seen before, and the reference lets the new
  // window be stored straight into it.
  Ref<MessageBoxWindow>& window = panel.m_WindowDict[windowType];
  if (!window) {
    window = Instantiate(*panel.m_WindowPrefab, panel.m_WindowsContainer);
    window->OnInit();
  }
  // Puts the latest message in front when both windows are open.
  window->transform().SetAsLastSibling();
  if (!panel.isShow()) UIManager::Show<MessageBox>();
  return *window;
}

MessageBoxWindow& MessageBox::ShowWindow(const std::string& title, const std::string& content,
                                         Action<> onConfirm, Action<> onCancel, MessageBoxType messageBoxType,
                                         MessageBoxWindowType windowType) {
  // Show comes last because it reads the type, title and content set before it.
  return BringUp(windowType)
      .SetTitle(title)
      .SetContent(content)
      .SetType(messageBoxType)
      .OnConfirm(std::move(onConfirm))
      .OnCancel(std::move(onCancel))
      .Show();
}

MessageBoxWindow& MessageBox::ShowWindowInputBox(const std::string& title, const std::string& content,
                                                 Action<const std::string&> onConfirm, Action<> onCancel,
                                                 const std::string& placeholder,
                                                 MessageBoxWindowType windowType) {
  // The parameter type of onConfirm picks the overload that receives the typed text.
  return BringUp(windowType)
      .SetTitle(title)
      .SetContent(content)
      .SetType(MessageBoxType::SingleInput)
      .SetInputPlaceholder(placeholder)
      .OnConfirm(std::move(onConfirm))
      .OnCancel(std::move(onCancel))
      .Show();
}

void MessageBox::HideAllWindows() {
  if (!s_Instance) return;
  for (const auto& [type, window] : s_Instance->m_WindowDict) {
    // Windows that are already closed are skipped, so their closing steps do not run again. The
    // panel itself is not hidden here.
    if (window && window->gameObject().activeSelf()) window->Hide();
  }
}

}  // namespace korvane
