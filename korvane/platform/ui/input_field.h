#pragma once

#include "korvane/platform/device/device.h"
#include "korvane/platform/ui/selectable.h"
#include "korvane/platform/ui/text.h"

namespace korvane::platform {

/// One line of text that the player edits. It shows it in `textComponent`, which it scrolls to keep the caret
/// in view; a `RectMask` above that text hides the rest. Positions count UTF-16 units.
class InputField : public Selectable, public IDragHandler {
 public:
  /// Gets the text so far, the position and the typed unit. Gives the unit to insert, or 0 for none.
  using Validator = Delegate<char16_t(const std::string& text, int position, char16_t added)>;

  static void Describe(Type<InputField>& type);

  /// The field that takes the typing, if any.
  static Ref<InputField> focused();

  const std::string& text() const { return m_Text; }
  /// Neither the validators nor `characterLimit` apply.
  void setText(std::string text);
  void SetTextWithoutNotify(std::string text);

  Ref<Text> textComponent() const { return m_TextComponent; }
  /// Seen while there is no text.
  Ref<Graphic> placeholder() const { return m_Placeholder; }

  int caretPosition() const { return m_Caret; }
  /// Keeps it within the text, and selects nothing.
  void setCaretPosition(int position) { MoveCaret(position, false); }
  void SelectAll();

  bool isFocused() const { return focused().get() == this; }
  /// Selects the field and opens the on-screen keyboard, at once. It does nothing unless the field is active
  /// and interactable.
  void ActivateInputField();
  void DeactivateInputField(bool clearSelection = false);

  /// Each typed unit passes the validators in the order in which they were added.
  void AddValidator(Validator validator) { m_Validators.push_back(std::move(validator)); }

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnKey(const InputEvent& event) override;

  /// The most units that can be typed; 0 for no limit.
  int characterLimit = 0;
  bool onFocusSelectAll = true;

  /// These four are raised with the text. `onSubmit` is for the Return key and the keyboard's Done;
  /// `onEndEdit` for any loss of the focus.
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onSelect;
  Event<const std::string&> onSubmit;
  Event<const std::string&> onEndEdit;
  /// Raised when the on-screen keyboard opens for this field, and when the player has closed it.
  Event<KeyboardStatus> onKeyboardStatusChanged;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Update() override;
  void FollowKeyboard();
  void PressKey(KeyCode key);
  void Submit();
  /// Replaces the selection by as much of `typed` as is accepted.
  void Replace(std::string_view typed);
  char16_t Validate(const std::u16string& text, int position, char16_t added) const;
  void MoveCaret(int position, bool keepAnchor);
  int PositionAt(const PointerEventData& data) const;
  void UpdateLabel();

  std::string m_Text;
  Ref<Text> m_TextComponent;
  Ref<Graphic> m_Placeholder;
  Color m_SelectionColor{0.35f, 0.55f, 1, 0.5f};
  std::vector<Validator> m_Validators;

  int m_Caret = 0;
  int m_Anchor = 0;
  /// What the input method shows at the caret, and has not yet handed over.
  std::string m_Composition;
  /// The caret blinks from its last move, so that it is seen while it moves.
  double m_BlinkStart = 0;
  std::optional<KeyboardStatus> m_KeyboardStatus;
};

}  // namespace korvane::platform
