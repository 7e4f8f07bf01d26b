#pragma once

#include "korvane/platform/ui/selectable.h"

namespace korvane::platform {

class Toggle;

/// Keeps at most one of its active toggles on. It never turns one on by itself.
class ToggleGroup : public Component {
 public:
  static void Describe(Type<ToggleGroup>& type);

  /// The first of its active toggles that is on.
  Ref<Toggle> GetFirstActiveToggle() const;

  /// Whether the toggle that is on may be turned off, leaving none.
  bool allowSwitchOff = false;

 private:
  friend class Toggle;
  std::vector<Ref<Toggle>> m_Toggles;
};

/// A check box, or in a group a radio button or a tab.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  static void Describe(Type<Toggle>& type);

  bool isOn() const { return m_IsOn; }
  void setIsOn(bool isOn) { Set(isOn, true); }
  void SetIsOnWithoutNotify(bool isOn) { Set(isOn, false); }

  Ref<ToggleGroup> group() const { return m_Group; }
  void setGroup(Ref<ToggleGroup> group);
  /// The mark that is seen while it is on.
  Ref<Graphic> graphic() const { return m_Graphic; }

  void OnPointerClick(const PointerEventData& data) override;

  /// In a group, the toggle that goes off raises it before the one that comes on.
  Event<bool> onValueChanged;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool isOn, bool notify);
  bool isGrouped() const { return m_Group && m_Group->isActiveAndEnabled() && isActiveAndEnabled(); }
  void JoinGroup();
  void LeaveGroup();
  void TurnOthersOff(bool notify);
  void ShowMark(float duration);

  bool m_IsOn = false;
  Ref<ToggleGroup> m_Group;
  Ref<Graphic> m_Graphic;
  Tween m_MarkFade;
};

}  // namespace korvane::platform
