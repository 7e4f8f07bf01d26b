/*
 * Keeps the index of the active tab over a set of toggles. The switching methods end in turning a
 * toggle on; its change event then comes back through OnTabChanged, which reads the index from the
 * toggle group and raises onTabChanged. The toggles are gathered in Awake, so nothing may switch
 * tabs before that. A second, separate component passes on the negated value of a single toggle.
 */
#include "korvane/ui/widgets/tab_switcher.h"

#include <algorithm>

#include "korvane/platform/ui/canvas_group.h"
#include "korvane/util/game_object_extensions.h"

namespace korvane {

void TabSwitcher::Describe(Type<TabSwitcher>& type) {
  type.Field("initTabIndex", &TabSwitcher::initTabIndex)
      .Field("cycle", &TabSwitcher::cycle)
      .Field("switchable", &TabSwitcher::m_Switchable)
      .Field("onTabChanged", &TabSwitcher::onTabChanged)
      .Method("NextTab", &TabSwitcher::NextTab)
      .Method("PreviousTab", &TabSwitcher::PreviousTab)
      .Method("RefreshTabIndex", &TabSwitcher::RefreshTabIndex)
      .Method("SwitchTo", &TabSwitcher::SwitchTo)
      .Method("setSwitchable", &TabSwitcher::setSwitchable);
}

void TabSwitcher::Awake() {
  m_Toggles = GetComponentsInChildren<Toggle>(/*includeInactive=*/true);
  for (const Ref<Toggle>& toggle : m_Toggles) toggle->onValueChanged.Add({this, &TabSwitcher::OnTabChanged});
  GameObjectExtensions::CheckComponent<CanvasGroup>(gameObject());
}

void TabSwitcher::Start() {
  m_CurrentTabIndex = Clamp(initTabIndex);
  SwitchTo(m_CurrentTabIndex);
}

void TabSwitcher::setSwitchable(bool switchable) {
  m_Switchable = switchable;
  GameObjectExtensions::CheckComponent<CanvasGroup>(gameObject())->setInteractable(switchable);
}

void TabSwitcher::NextTab() {
  const bool isLast = m_CurrentTabIndex == lastIndex();
  if (!isLast || cycle) TurnOnFirstInteractable(isLast ? 0 : m_CurrentTabIndex + 1, 1);
}

void TabSwitcher::PreviousTab() {
  const bool isFirst = m_CurrentTabIndex == 0;
  if (!isFirst || cycle) TurnOnFirstInteractable(isFirst ? lastIndex() : m_CurrentTabIndex - 1, -1);
}

void TabSwitcher::OnTabChanged(bool isOn) {
  // The toggle that goes off reports a change too, and counting it would announce one switch
  // twice.
  if (!isOn) return;
  if (const Ref<Toggle> active = GetComponent<ToggleGroup>()->GetFirstActiveToggle()) {
    const auto found = std::ranges::find(m_Toggles, active);
    // An active toggle that was not there when Awake gathered them gives -1.
    m_CurrentTabIndex = found == m_Toggles.end() ? -1 : static_cast<int>(found - m_Toggles.begin());
  }
  onTabChanged.Invoke(m_CurrentTabIndex);
}

// Searches towards one end and does not wrap; when no tab on the way is interactable, the current
// one stays.
void TabSwitcher::TurnOnFirstInteractable(int from, int step) {
  for (int index = from; index >= 0 && index <= lastIndex(); index += step) {
    if (!m_Toggles[index]->interactable()) continue;
    m_CurrentTabIndex = index;
    return SwitchTo(index);
  }
}

int TabSwitcher::Clamp(int index) const {
  // Must come before the clamp: with no toggles the upper bound would be -1, below the lower one,
  // which std::clamp does not allow.
  if (m_Toggles.empty())
    throw MissingObjectException(gameObject().path() + " has no toggles to switch between.");
  return std::clamp(index, 0, lastIndex());
}

void ReverseToggleEvent::Describe(Type<ReverseToggleEvent>& type) {
  type.Field("onValueChangedReverse", &ReverseToggleEvent::onValueChangedReverse);
}

void ReverseToggleEvent::Awake() {
  Toggle& toggle = *GetComponent<Toggle>();
  // Raised by hand first, so that listeners learn the state the toggle starts with.
  Raise(toggle.isOn());
  toggle.onValueChanged.Add({this, &ReverseToggleEvent::Raise});
}

}  // namespace korvane
