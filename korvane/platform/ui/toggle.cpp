/*
 * Switches toggles on and off, shows their marks and keeps a group to one toggle on. A group lists
 * its enabled toggles, as JoinGroup and LeaveGroup follow OnEnable, OnDisable and setGroup.
 * Changes go through Set, which turns the others off through their own Set before it raises its
 * own event.
 */
#include "korvane/platform/ui/toggle.h"

#include <algorithm>
#include <utility>

#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/ui_tweens.h"

namespace korvane::platform {

void ToggleGroup::Describe(Type<ToggleGroup>& type) {
  type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

Ref<Toggle> ToggleGroup::GetFirstActiveToggle() const {
  const auto found =
      std::ranges::find_if(m_Toggles, [](const Ref<Toggle>& each) { return each && each->isOn(); });
  return found == m_Toggles.end() ? nullptr : *found;
}

void Toggle::Describe(Type<Toggle>& type) {
  type.Base<Selectable>()
      .Field("isOn", &Toggle::m_IsOn)
      .Field("group", &Toggle::m_Group)
      .Field("graphic", &Toggle::m_Graphic)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("setIsOn", &Toggle::setIsOn);
}

void Toggle::setGroup(Ref<ToggleGroup> group) {
  if (group == m_Group) return;
  // Comes before m_Group changes, as it takes this toggle off the old group's list.
  LeaveGroup();
  m_Group = group;
  if (isActiveAndEnabled()) JoinGroup();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (acceptsInput()) setIsOn(!m_IsOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowMark(0);
  JoinGroup();
}

void Toggle::OnDisable() {
  LeaveGroup();
  Selectable::OnDisable();
}

void Toggle::Set(bool isOn, bool notify) {
  if (std::exchange(m_IsOn, isOn) == isOn) return;
  // m_IsOn is already false here, so the search can find only another toggle. If one is on, as
  // during TurnOthersOff, this one may go off; if none is, it is put back without an event.
  if (isGrouped() && !isOn && !m_Group->allowSwitchOff && !m_Group->GetFirstActiveToggle()) {
    m_IsOn = true;
    return;
  }
  if (isGrouped() && isOn) TurnOthersOff(notify);
  ShowMark(isActiveAndEnabled() ? colors().fadeDuration : 0);
  if (notify) onValueChanged.Invoke(m_IsOn);
}

void Toggle::JoinGroup() {
  if (!m_Group) return;
  m_Group->m_Toggles.emplace_back(this);
  if (m_IsOn && isGrouped()) TurnOthersOff(true);
}

void Toggle::LeaveGroup() {
  if (m_Group) std::erase(m_Group->m_Toggles, Ref(this));
}

void Toggle::TurnOthersOff(bool notify) {
  // Walks a copy, since a handler may enable or disable toggles and so change the list.
  for (const Ref<Toggle>& other : std::vector(m_Group->m_Toggles)) {
    if (other && other.get() != this) other->Set(false, notify);
  }
}

void Toggle::ShowMark(float duration) {
  // Two fades must not write the same colour.
  m_MarkFade.Kill();
  if (m_Graphic) m_MarkFade = UITweens::Tint(*m_Graphic, kWhite.WithAlpha(m_IsOn ? 1 : 0), duration);
}

}  // namespace korvane::platform
