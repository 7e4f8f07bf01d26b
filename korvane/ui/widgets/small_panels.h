#pragma once

#include <string>

#include "korvane/platform/ui/button.h"
#include "korvane/platform/ui/text.h"
#include "korvane/platform/views/debug_console.h"
#include "korvane/ui/panels/ui_panel_base.h"

namespace korvane {

/// Shows the user agreement, or another long text, in Chinese or in English as the language has it.
class AgreementPanel : public UIPanelBase {
 public:
  static void Describe(Type<AgreementPanel>& type);

  UILayer layer() const override { return UILayer::Popup; }

  /// The content keys of the two text assets.
  std::string chineseContentFileKey;
  std::string englishContentFileKey;

 private:
  void OnAwake() override;
  void OnDestroy() override;
  void LoadContent();

  Ref<Text> m_ContentLabel;
  std::string m_CurrentContentKey;
};

/// The notice on personal information. Confirming closes it, and cancelling quits the game.
class UserInfoProtectHintPanel : public UIPanelBase {
 public:
  static void Describe(Type<UserInfoProtectHintPanel>& type);

  UILayer layer() const override { return UILayer::Popup; }
  /// Since the last show.
  bool isConfirmed() const { return m_IsConfirmed; }

 private:
  void OnAwake() override;
  void OnShow() override;
  void Confirm();

  Ref<Button> m_ConfirmButton;
  Ref<Button> m_CancelButton;
  bool m_IsConfirmed = false;
};

/// Hosts the debug console. A press with five fingers on the screen opens its window and switches its popup
/// on, by turns.
class DebugPanel : public UIPanelBase {
 public:
  static void Describe(Type<DebugPanel>& type);

  UILayer layer() const override { return UILayer::Top; }
  AnimationType animationType() const override { return AnimationType::None; }
  bool dontDestroyOnClean() const override { return true; }

 private:
  void OnAwake() override;
  void Update() override;

  Ref<DebugConsole> m_ConsolePrefab;
  Ref<DebugConsole> m_Console;
  bool m_IsShowDebugConsole = false;
};

}  // namespace korvane
