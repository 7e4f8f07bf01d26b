/*
 * Types a label's text out in a repeating loop, and swaps a label's font once it has loaded.
 */
#include "korvane/ui/widgets/label_helpers.h"

#include "korvane/platform/async/timers.h"
#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/type.h"
#include "korvane/ui/panels/ui_manager.h"

namespace korvane {

void AutoTyper::Describe(Type<AutoTyper>& type) {
  type.Field("displayText", &AutoTyper::m_DisplayText).Field("interval", &AutoTyper::m_Interval);
}

void AutoTyper::OnEnable() {
  if (m_DisplayText.empty()) return;
  GetComponent<Text>()->setText(m_DisplayText);
  m_TimerAction = Timers::Every(m_Interval, {this, &AutoTyper::ShowTick});
}

void AutoTyper::ShowTick(std::int64_t tick) const {
  const std::u16string units = Encoding::ToUtf16(m_DisplayText);
  // The extra 1 gives the full text a tick of its own: with 5 units, ticks 0 to 5 show 0 to 5
  // units, and tick 6 starts again from none.
  GetComponent<Text>()->setText(Encoding::ToUtf8(units.substr(0, tick % (units.size() + 1))));
}

void DynamicFontReplacer::Describe(Type<DynamicFontReplacer>& type) {
  type.Field("fontName", &DynamicFontReplacer::m_FontName);
}

Task<> DynamicFontReplacer::ReplaceFont() {
  const Ref self = this;
  const std::shared_ptr<Font> font = co_await UIManager::GetFontAsync(m_FontName);
  // The component may be destroyed while the font loads, and a null font keeps the old one.
  if (font && self) GetComponent<Text>()->setFont(font);
}

}  // namespace korvane
