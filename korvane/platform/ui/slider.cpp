/*
 * Turns pointer presses and drags, or values set from code, into a number within a range, and
 * anchors the fill and the handle to match. Changes end in SetValueWithoutNotify, which limits,
 * rounds and places; setValue wraps it and raises the event. Pointer input passes through OnDrag
 * as a place on the track, less the grip stored at the press.
 */
#include "korvane/platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/rect_utility.h"

namespace korvane::platform {

void Slider::Describe(Type<Slider>& type) {
  type.Base<Selectable>()
      .Field("fillRect", &Slider::m_FillRect)
      .Field("handleRect", &Slider::m_HandleRect)
      .Field("direction", &Slider::m_Direction)
      .Field("minValue", &Slider::m_MinValue)
      .Field("maxValue", &Slider::m_MaxValue)
      .Field("wholeNumbers", &Slider::m_WholeNumbers)
      .Field("value", &Slider::m_Value)
      .Summary(
          "Kept from minValue to maxValue, then rounded with wholeNumbers. A template's value is put so "
          "when the slider is enabled, and not before: a script's Init that runs first sees it as saved, "
          "such as 25 of a 0 to 10 slider.")
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("setValue", &Slider::setValue);
}

void Slider::setValue(float value) {
  const float before = m_Value;
  SetValueWithoutNotify(value);
  // Compares what was kept, not what was asked for: 15 on a 0 to 10 slider that is at 10 raises
  // nothing.
  if (m_Value != before) onValueChanged.Invoke(m_Value);
}

void Slider::SetValueWithoutNotify(float value) {
  if (std::isnan(value)) return;
  // The minimum wins when the two ends are crossed, as they may be between setMinValue and
  // setMaxValue; std::clamp would be undefined there.
  value = std::max(m_MinValue, std::min(value, m_MaxValue));
  m_Value = m_WholeNumbers ? std::nearbyint(value) : value;

  // Done even for an unchanged value, since a new range moves its place.
  const Track track{m_Direction};
  if (m_FillRect) track.Span(*m_FillRect, 0, normalizedValue());
  if (m_HandleRect) track.Span(*m_HandleRect, normalizedValue(), normalizedValue());
}

float Slider::normalizedValue() const {
  return m_MaxValue > m_MinValue ? (m_Value - m_MinValue) / (m_MaxValue - m_MinValue) : 0;
}

void Slider::setMinValue(float value) {
  m_MinValue = value;
  setValue(m_Value);
}

void Slider::setMaxValue(float value) {
  m_MaxValue = value;
  setValue(m_Value);
}

void Slider::setWholeNumbers(bool whole) {
  m_WholeNumbers = whole;
  setValue(m_Value);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  m_Grip = 0;
  if (m_HandleRect &&
      RectUtility::ContainsScreenPoint(*m_HandleRect, data.position, data.pointerPressRaycast.camera)) {
    // Taken at 0.53 while at 0.5, the grip is 0.03, and a drag to 0.63 then gives 0.6.
    m_Grip = Track{m_Direction}.PlaceOf(data, *m_HandleRect).value_or(0) - normalizedValue();
  } else {
    OnDrag(data);
  }
}

void Slider::OnDrag(const PointerEventData& data) {
  const Ref<RectTransform> part = m_HandleRect ? m_HandleRect : m_FillRect;
  if (!acceptsInput() || !part) return;
  if (const auto place = Track{m_Direction}.PlaceOf(data, *part)) {
    // lerp runs past the ends for a pointer beyond the track, and setValue brings the result back.
    setValue(std::lerp(m_MinValue, m_MaxValue, *place - m_Grip));
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  SetValueWithoutNotify(m_Value);
}

}  // namespace korvane::platform
