#pragma once

#include "korvane/platform/ui/selectable.h"
#include "korvane/platform/ui/text.h"

namespace korvane::platform {

/// One choice out of a list that opens on a click.
///
/// The list is a copy of `template`, an inactive child. Somewhere inside it stands one `Toggle`, the pattern
/// of a row, with `itemText` below it; the toggle's parent grows to hold the rows.
class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  static void Describe(Type<Dropdown>& type);

  const std::vector<std::string>& options() const { return m_Options; }
  void setOptions(std::vector<std::string> options);
  int value() const { return m_Value; }
  /// Keeps it among the options.
  void setValue(int value);
  void SetValueWithoutNotify(int value);

  bool isExpanded() const { return static_cast<bool>(m_List); }
  /// Opens the list over everything else, and selects the row of the current option. Throws
  /// `InvalidOperationException` when the template is not as described above.
  void Show();
  void Hide();

  void OnPointerClick(const PointerEventData& data) override;

  Event<int> onValueChanged;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FillList(RectTransform& list);
  void Choose(int value);
  void AddBlocker(RectTransform& canvas);

  Ref<RectTransform> m_Template;
  Ref<Text> m_CaptionText;
  Ref<Text> m_ItemText;
  std::vector<std::string> m_Options;
  int m_Value = 0;
  Ref<GameObject> m_List;
  /// Lies behind the open list, and closes it on a click anywhere else.
  Ref<GameObject> m_Blocker;
};

}  // namespace korvane::platform
