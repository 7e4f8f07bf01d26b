/*
 * Keeps a value and a handle size, both from 0 to 1, and lays the handle out again whenever either
 * is set. Pointer input becomes a place along the track, then a value through `setValue`, which
 * raises the event only on a real change.
 */
#include "korvane/platform/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "korvane/platform/core/type.h"

namespace korvane::platform {

void Scrollbar::Describe(Type<Scrollbar>& type) {
  type.Base<Selectable>()
      .Field("handleRect", &Scrollbar::m_HandleRect)
      .Field("direction", &Scrollbar::m_Direction)
      .Field("value", &Scrollbar::m_Value)
      .Field("size", &Scrollbar::m_Size)
      .Field("onValueChanged", &Scrollbar::onValueChanged)
      .Method("setValue", &Scrollbar::setValue);
}

void Scrollbar::setValue(float value) {
  const float before = m_Value;
  SetValueWithoutNotify(value);
  if (m_Value != before) onValueChanged.Invoke(m_Value);
}

void Scrollbar::SetValueWithoutNotify(float value) {
  // `std::clamp` would let NaN through.
  if (std::isnan(value)) return;
  m_Value = std::clamp(value, 0.f, 1.f);
  // The handle's start has only 1 - size to travel: size 0.2 and value 0.5 span 0.4 to 0.6.
  const float start = m_Value * (1 - m_Size);
  if (m_HandleRect) Track{m_Direction}.Span(*m_HandleRect, start, start + m_Size);
}

void Scrollbar::setSize(float size) {
  m_Size = std::clamp(size, 0.f, 1.f);
  SetValueWithoutNotify(m_Value);
}

void Scrollbar::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!m_HandleRect) return;
  m_Grip = Track{m_Direction}.PlaceOf(data, *m_HandleRect).value_or(0) - m_Value * (1 - m_Size);
  // Inside the handle the grip stands, and nothing jumps.
  if (m_Grip >= 0 && m_Grip <= m_Size) return;
  m_Grip = m_Size / 2;
  OnDrag(data);
}

void Scrollbar::OnDrag(const PointerEventData& data) {
  // A full-length handle has no room to move, and the division below would be by zero.
  if (!acceptsInput() || !m_HandleRect || m_Size >= 1) return;
  if (const auto place = Track{m_Direction}.PlaceOf(data, *m_HandleRect))
    setValue((*place - m_Grip) / (1 - m_Size));
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  setSize(m_Size);
}

}  // namespace korvane::platform
