/*
 * Collects log messages as they arrive and draws them at most once a frame. `OnMessage` and the
 * show, hide and popup calls only change state and set a stale flag. `LateUpdate` clears that
 * flag, refreshes the popup and, while the window is open, rebuilds the whole text from the lines
 * kept.
 */
#include "korvane/platform/views/debug_console.h"

#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/type.h"

namespace korvane::platform {
namespace {

// In bytes, not characters, since it cuts a `std::string`.
constexpr std::size_t kLongestLine = 300;

}  // namespace

void DebugConsole::Describe(Type<DebugConsole>& type) {
  type.Field("logWindow", &DebugConsole::m_LogWindow)
      .Field("scrollRect", &DebugConsole::m_ScrollRect)
      .Field("logText", &DebugConsole::m_LogText)
      .Field("popup", &DebugConsole::m_Popup)
      .Field("popupText", &DebugConsole::m_PopupText)
      .Field("popupEnabled", &DebugConsole::m_PopupEnabled)
      .Method("ShowLogWindow", &DebugConsole::ShowLogWindow)
      .Method("HideLogWindow", &DebugConsole::HideLogWindow);
}

void DebugConsole::ShowLogWindow() {
  m_LogWindow->SetActive(true);
  m_IsStale = true;
}

void DebugConsole::HideLogWindow() {
  m_LogWindow->SetActive(false);
  m_IsStale = true;
}

void DebugConsole::setPopupEnabled(bool enabled) {
  m_PopupEnabled = enabled;
  m_IsStale = true;
}

void DebugConsole::Awake() {
  gameObject().DontDestroyOnLoad();
  m_LogText->setRichText(false);  // A message is shown as it is, whatever tags it holds.
  Log::onMessage.Add({this, &DebugConsole::OnMessage});
}

void DebugConsole::OnMessage(const std::string& message, const std::string&, LogType type) {
  // The cut may fall inside a multi-byte character, so the conversion to valid UTF-8 has to come
  // after it.
  m_Lines.push_back(
      fmt::format("[{}] {}\n", EnumName(type), Encoding::ToValidUtf8(message.substr(0, kLongestLine))));
  // Lines arrive one at a time, so dropping one is enough to keep the limit. The unread count is
  // not capped with it.
  if (m_Lines.size() > kLinesKept) m_Lines.pop_front();
  ++m_UnreadCount;
  m_IsStale = true;
}

void DebugConsole::LateUpdate() {
  // The flag is cleared before the work, so a message logged during the rebuild sets it again and
  // is drawn in the next frame.
  if (!std::exchange(m_IsStale, false)) return;
  m_Popup->SetActive(m_PopupEnabled && !isLogWindowVisible());
  m_PopupText->setText(std::to_string(m_UnreadCount));
  if (!isLogWindowVisible()) return;

  // It follows the log, unless the reader has scrolled back.
  const bool isFollowing = m_ScrollRect->verticalNormalizedPosition() < 0.01f ||
                           m_ScrollRect->content()->rect().height <= m_ScrollRect->viewport().rect().height;
  // Whether to follow had to be read before this point, because the new text changes the height of
  // the content.
  std::string text;
  for (const std::string& line : m_Lines) text += line;
  m_LogText->setText(std::move(text));
  m_UnreadCount = 0;
  // The position is a share of the content's height, so the layout must be up to date before it is
  // set.
  Layout::RebuildNow(*m_ScrollRect->content());
  if (isFollowing) m_ScrollRect->setVerticalNormalizedPosition(0);
}

}  // namespace korvane::platform
