/*
 * Time is counted between pointer down and whatever ends the press: release, exit, enabling,
 * disabling or the long press itself. The flag for a long press outlives the press, because the
 * click comes after it and must still be told apart.
 */
#include "korvane/ui/widgets/long_pressed_event_trigger.h"

#include "korvane/platform/core/time.h"
#include "korvane/platform/core/type.h"

namespace korvane {

void LongPressedEventTrigger::Describe(Type<LongPressedEventTrigger>& type) {
  type.Field("longPressedDuration", &LongPressedEventTrigger::longPressedDuration)
      .Summary(
          "Seconds of real time after which a press raises onLongPressed, and its release no onShortPressed.")
      .Field("onShortPressed", &LongPressedEventTrigger::m_OnShortPressed)
      .Field("onLongPressed", &LongPressedEventTrigger::m_OnLongPressed);
}

void LongPressedEventTrigger::OnPointerDown(const PointerEventData&) {
  m_StartPressed = true;
  m_IsLongPressTriggered = false;
}

void LongPressedEventTrigger::OnPointerClick(const PointerEventData& data) {
  if (!m_IsLongPressTriggered) m_OnShortPressed.Invoke(data);
}

void LongPressedEventTrigger::Update() {
  if (!m_StartPressed) return;
  m_PressedTimer += Time::unscaledDeltaTime();
  // With 0.5 and frames of 0.2 seconds, the sums 0.2 and 0.4 wait, and 0.6 raises the event.
  if (m_PressedTimer < longPressedDuration) return;

  // The press ends first, so that a handler which throws is not called again in every frame.
  EndPress();
  // Set before the handlers run, so that the click stays silent even if one throws.
  m_IsLongPressTriggered = true;
  m_OnLongPressed.Invoke();
}

void LongPressedEventTrigger::EndPress() {
  m_StartPressed = false;
  m_PressedTimer = 0;
}

}  // namespace korvane
