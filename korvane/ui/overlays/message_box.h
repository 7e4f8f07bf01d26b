#pragma once

#include <map>
#include <string>

#include "korvane/ui/overlays/message_box_window.h"
#include "korvane/ui/panels/ui_panel_base.h"

namespace korvane {

/// Two windows that can be open together, so that news of the network never replaces a question of the game.
enum class MessageBoxWindowType { UI, Network };

/// Asks and tells the player things. It loads itself on first use. A message for a window that is open
/// replaces the one in it.
class MessageBox : public UIPanelBase {
 public:
  static void Describe(Type<MessageBox>& type);

  static Ref<MessageBox> GetSafeInstance();

  static MessageBoxWindow& ShowWindow(const std::string& title, const std::string& content,
                                      Action<> onConfirm, Action<> onCancel = nullptr,
                                      MessageBoxType messageBoxType = MessageBoxType::Confirm,
                                      MessageBoxWindowType windowType = MessageBoxWindowType::UI);

  static MessageBoxWindow& ShowWindowInputBox(
      const std::string& title, const std::string& content, Action<const std::string&> onConfirm,
      Action<> onCancel = nullptr, const std::string& placeholder = MessageBoxWindow::kDefaultPlaceholder,
      MessageBoxWindowType windowType = MessageBoxWindowType::UI);

  static void HideAllWindows();

  UILayer layer() const override { return UILayer::Top; }
  AnimationType animationType() const override { return AnimationType::None; }
  bool dontDestroyOnClean() const override { return true; }

 private:
  void OnAwake() override;
  static MessageBoxWindow& BringUp(MessageBoxWindowType windowType);

  static inline Ref<MessageBox> s_Instance;

  Ref<MessageBoxWindow> m_WindowPrefab;
  /// Holds the `UI` window from the start.
  Ref<Transform> m_WindowsContainer;
  std::map<MessageBoxWindowType, Ref<MessageBoxWindow>> m_WindowDict;
};

}  // namespace korvane
