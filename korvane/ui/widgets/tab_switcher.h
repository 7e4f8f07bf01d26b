#pragma once

#include <vector>

#include "korvane/platform/ui/toggle.h"

namespace korvane {

/// Raised with the index of the tab.
using TabChangedEvent = Event<int>;

/// A tab bar over the toggles on and below its object. It needs their toggle group on its object.
class TabSwitcher : public Component {
 public:
  static void Describe(Type<TabSwitcher>& type);

  int currentTabIndex() const { return m_CurrentTabIndex; }
  const std::vector<Ref<Toggle>>& toggles() const { return m_Toggles; }

  /// Whether the player can change the tab.
  bool switchable() const { return m_Switchable; }
  void setSwitchable(bool switchable);

  /// Both pass over tabs that are not interactable.
  void NextTab();
  void PreviousTab();
  /// Moves on from the current tab when that is no longer interactable.
  void RefreshTabIndex() { TurnOnFirstInteractable(m_CurrentTabIndex, 1); }
  /// Keeps the index among the tabs.
  void SwitchTo(int index) { m_Toggles[Clamp(index)]->setIsOn(true); }

  int initTabIndex = 0;
  /// Whether the last tab leads to the first, and back.
  bool cycle = true;
  TabChangedEvent onTabChanged;

 private:
  void Awake() override;
  void Start() override;
  void OnTabChanged(bool isOn);
  void TurnOnFirstInteractable(int from, int step);
  int Clamp(int index) const;
  int lastIndex() const { return static_cast<int>(m_Toggles.size()) - 1; }

  std::vector<Ref<Toggle>> m_Toggles;
  int m_CurrentTabIndex = 0;
  bool m_Switchable = true;
};

/// Raises the opposite of the value of the toggle on its object: once when it is created, then at each
/// change.
class ReverseToggleEvent : public Component {
 public:
  static void Describe(Type<ReverseToggleEvent>& type);

  Event<bool> onValueChangedReverse;

 private:
  void Awake() override;
  void Raise(bool isOn) const { onValueChangedReverse.Invoke(!isOn); }
};

}  // namespace korvane
