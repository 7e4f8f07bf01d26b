#pragma once

#include "korvane/platform/ui/pointer_events.h"

namespace korvane {

using PointerDataEvent = Event<const PointerEventData&>;

/// Tells a long press from a click.
class LongPressedEventTrigger : public Component,
                                public IPointerDownHandler,
                                public IPointerUpHandler,
                                public IPointerExitHandler,
                                public IPointerClickHandler {
 public:
  static void Describe(Type<LongPressedEventTrigger>& type);

  /// Not for the click that ends a long press.
  PointerDataEvent& onShortPressed() { return m_OnShortPressed; }
  /// Raised while the pointer is still down.
  Event<>& onLongPressed() { return m_OnLongPressed; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData&) override { EndPress(); }
  void OnPointerExit(const PointerEventData&) override { EndPress(); }
  void OnPointerClick(const PointerEventData& data) override;

  /// In seconds of unscaled time.
  float longPressedDuration = 0.5f;

 private:
  void OnEnable() override { EndPress(); }
  void OnDisable() override { EndPress(); }
  void Update() override;
  void EndPress();

  PointerDataEvent m_OnShortPressed;
  Event<> m_OnLongPressed;
  bool m_StartPressed = false;
  float m_PressedTimer = 0;
  bool m_IsLongPressTriggered = false;
};

}  // namespace korvane
