/*
 * Keeps an on/off value and slides the slider between 0 and 1 to match, with clicks and calls
 * alike going through setIsOn.
 */
#include "korvane/ui/widgets/switch.h"

#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/ui_tweens.h"

namespace korvane {
namespace {

constexpr float kSlideSeconds = 0.25f;

}  // namespace

void Switch::Describe(Type<Switch>& type) {
  type.Field("isOn", &Switch::m_IsOn)
      .Field("onValueChanged", &Switch::onValueChanged)
      .Method("setIsOn", &Switch::setIsOn)
      .Method("ToggleValue", &Switch::ToggleValue);
}

void Switch::Awake() {
  slider().setTransition(Selectable::Transition::None);
  slider().setInteractable(false);
  slider().setMinValue(0);
  slider().setMaxValue(1);
}

void Switch::setIsOn(bool isOn) {
  if (std::exchange(m_IsOn, isOn) == isOn) return;
  // A quick second change would otherwise leave two slides pulling the slider in opposite
  // directions.
  Tweens::Kill(slider());
  UITweens::Value(slider(), isOn ? 1 : 0, kSlideSeconds);
  onValueChanged.Invoke(isOn);
}

}  // namespace korvane
