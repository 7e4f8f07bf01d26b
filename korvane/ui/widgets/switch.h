#pragma once

#include "korvane/platform/ui/slider.h"

namespace korvane {

/// An on/off switch that the slider on its object draws. The slider starts at the value that it was saved
/// with.
class Switch : public Component, public IPointerClickHandler {
 public:
  static void Describe(Type<Switch>& type);

  bool isOn() const { return m_IsOn; }
  void setIsOn(bool isOn);
  void ToggleValue() { setIsOn(!m_IsOn); }

  void OnPointerClick(const PointerEventData&) override { ToggleValue(); }

  Event<bool> onValueChanged;

 private:
  void Awake() override;
  Slider& slider() const { return *GetComponent<Slider>(); }

  bool m_IsOn = false;
};

}  // namespace korvane
