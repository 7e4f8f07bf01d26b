#pragma once

#include <deque>
#include <string>

#include "korvane/platform/core/log.h"
#include "korvane/platform/ui/scroll_rect.h"
#include "korvane/platform/ui/text.h"

namespace korvane::platform {

/// Shows the latest lines of the log inside the game: in a window, or just counted on a small popup while the
/// window is closed. Its object survives scene changes.
class DebugConsole : public Component {
 public:
  static constexpr std::size_t kLinesKept = 100;

  static void Describe(Type<DebugConsole>& type);

  void ShowLogWindow();
  void HideLogWindow();
  bool isLogWindowVisible() const { return m_LogWindow->activeSelf(); }

  bool popupEnabled() const { return m_PopupEnabled; }
  void setPopupEnabled(bool enabled);

 private:
  void Awake() override;
  void LateUpdate() override;
  void OnMessage(const std::string& message, const std::string& trace, LogType type);

  Ref<GameObject> m_LogWindow;
  Ref<ScrollRect> m_ScrollRect;
  Ref<Text> m_LogText;
  Ref<GameObject> m_Popup;
  Ref<Text> m_PopupText;
  bool m_PopupEnabled = false;

  std::deque<std::string> m_Lines;
  /// Since the window was last open.
  std::int64_t m_UnreadCount = 0;
  bool m_IsStale = true;
};

}  // namespace korvane::platform
