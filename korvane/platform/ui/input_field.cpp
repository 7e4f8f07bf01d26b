/*
 * Keeps one line of text as UTF-8 and edits it through a UTF-16 copy, in which the caret and the
 * anchor are positions; the selection lies between the two. Typed text goes from `OnKey` through
 * `Replace` and `Validate` to `setText`, which cleans it, fixes the caret, redraws the label and
 * then raises `onValueChanged`. Fields share `s_Focused`, so one at a time has the focus, and it
 * refreshes its label in each `Update`. Losing the focus goes through `DeactivateInputField`,
 * which raises `onEndEdit`.
 */
#include "korvane/platform/ui/input_field.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/time.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/rect_utility.h"

namespace korvane::platform {
namespace {

// The caret shows in the first half of each period and hides in the second.
constexpr double kBlinkPeriod = 1;
/// Keeps the caret clear of the mask's edge.
constexpr float kCaretRoom = 2;

Ref<InputField> s_Focused;

bool IsSecondHalf(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// True between the two halves of a surrogate pair. In an "a" followed by an emoji, three units,
// position 2 splits the pair, while 1 and 3 do not.
bool SplitsPair(std::u16string_view text, int position) {
  return position > 0 && position < std::ssize(text) && IsSecondHalf(text[position]);
}

// Each pair counts once because its second half is left out: those three units make 2. The label
// counts its caret this way.
int CodePointsIn(std::u16string_view text) {
  return static_cast<int>(std::ssize(text) - std::ranges::count_if(text, IsSecondHalf));
}

/// A modifier counts even when it went up again within this frame.
bool IsHeld(KeyCode left, KeyCode right) {
  return Input::GetKey(left) || Input::GetKey(right) ||
         std::ranges::any_of(Input::events(),
                             [&](const InputEvent& each) { return each.key == left || each.key == right; });
}

}  // namespace

void InputField::Describe(Type<InputField>& type) {
  type.Base<Selectable>()
      .Field("text", &InputField::m_Text)
      .Field("textComponent", &InputField::m_TextComponent)
      .Field("placeholder", &InputField::m_Placeholder)
      .Field("selectionColor", &InputField::m_SelectionColor)
      .Field("characterLimit", &InputField::characterLimit)
      .Summary(
          "The most UTF-16 code units that typing can make the text; 0 for no limit. A template's text, "
          "and setText, are not cut to it.")
      .Field("onFocusSelectAll", &InputField::onFocusSelectAll)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onSelect", &InputField::onSelect)
      .Field("onSubmit", &InputField::onSubmit)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Method("setText", &InputField::setText)
      .Method("ActivateInputField", &InputField::ActivateInputField);
}

Ref<InputField> InputField::focused() { return s_Focused; }

void InputField::setText(std::string text) {
  // Compared after cleaning, so a text that differs only by line breaks raises nothing. Listeners
  // get a copy, which stays as it was if one of them sets the text again.
  const std::string before = m_Text;
  SetTextWithoutNotify(std::move(text));
  if (m_Text != before) onValueChanged.Invoke(std::string(m_Text));
}

void InputField::SetTextWithoutNotify(std::string text) {
  m_Text = Encoding::ToValidUtf8(text);
  std::erase_if(m_Text, [](char each) { return each == '\n' || each == '\r'; });
  // The new text may be shorter, so the caret is clamped again; the selection is dropped.
  MoveCaret(m_Caret, false);
}

void InputField::SelectAll() {
  m_Anchor = 0;
  // `MoveCaret` clamps this to the end of the text.
  MoveCaret(std::numeric_limits<int>::max(), true);
}

void InputField::ActivateInputField() {
  if (!acceptsInput()) return;
  Select();  // It comes back here through `OnSelect`, unless the field had the selection already.
  if (isFocused()) return;

  // The other field must let go while `s_Focused` still names it; otherwise it would return early,
  // without its `onEndEdit`.
  if (s_Focused) s_Focused->DeactivateInputField();
  s_Focused = this;
  // Forgets the last status, so that the first one reported for this focus counts as a change.
  m_KeyboardStatus.reset();
  Device::current().OpenKeyboard();
  onFocusSelectAll ? SelectAll() : MoveCaret(m_Caret, true);
}

// The selection can be cleared without the focus, but the rest runs just once for each loss of it.
// `s_Focused` is emptied before `UpdateLabel`, which then draws no caret, and `onEndEdit` comes
// last, so a listener can already focus another field.
void InputField::DeactivateInputField(bool clearSelection) {
  if (clearSelection) m_Anchor = m_Caret;
  if (!isFocused()) return;
  s_Focused = nullptr;
  m_Composition.clear();
  Device::current().CloseKeyboard();
  UpdateLabel();
  onEndEdit.Invoke(std::string(m_Text));
}

void InputField::OnPointerDown(const PointerEventData& data) {
  // Read before the base class runs, since that may select the field and so focus it. With
  // `onFocusSelectAll`, the press that brings the focus leaves everything selected, and only a
  // later one places the caret.
  const bool hadFocus = isFocused();
  Selectable::OnPointerDown(data);
  ActivateInputField();
  if (!isFocused() || (!hadFocus && onFocusSelectAll)) return;
  MoveCaret(PositionAt(data), IsHeld(KeyCode::LeftShift, KeyCode::RightShift));
}

void InputField::OnDrag(const PointerEventData& data) {
  if (isFocused()) MoveCaret(PositionAt(data), true);
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  ActivateInputField();
  onSelect.Invoke(std::string(m_Text));
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

void InputField::OnKey(const InputEvent& event) {
  if (!isFocused() || !acceptsInput()) return;
  if (event.kind == InputEvent::Kind::Text) {
    // Emptied first, or the label would show the composition beside the text that takes its place.
    m_Composition.clear();
    Replace(event.text);
  } else if (event.kind == InputEvent::Kind::Composition) {
    m_Composition = event.text;
    // Starting to compose removes the selection. An empty composition only redraws, so cancelling
    // one deletes nothing.
    m_Composition.empty() ? UpdateLabel() : Replace("");
  } else if (m_Composition.empty()) {  // Until then the keys are the input method's.
    PressKey(event.key);
  }
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  // Brings a text that was stored directly, as by a template, under the same rules as any other,
  // without raising an event.
  SetTextWithoutNotify(m_Text);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Update() {
  if (!isFocused()) return;
  if (!IsInteractable()) return DeactivateInputField();
  // Needed every frame, since the blinking depends on the time.
  UpdateLabel();
  FollowKeyboard();
}

void InputField::FollowKeyboard() {
  const std::optional<KeyboardStatus> status = Device::current().keyboardStatus();
  // Acts only when the status differs from that of the last call.
  if (std::exchange(m_KeyboardStatus, status) == status || !status) return;
  // The field lets go first, so that a listener can hand the keyboard to the next one.
  if (status == KeyboardStatus::Done) {
    Submit();
  } else if (status != KeyboardStatus::Visible) {
    DeactivateInputField();
  }
  onKeyboardStatusChanged.Invoke(*status);
}

void InputField::PressKey(KeyCode key) {
  const std::u16string text = Encoding::ToUtf16(m_Text);
  // A step covers both halves of a pair: with a pair in units 1 and 2, Left from 3 goes to 1.
  // Steps beyond the ends are clamped by `MoveCaret`.
  const int before = m_Caret - (SplitsPair(text, m_Caret - 1) ? 2 : 1);
  const int after = m_Caret + (SplitsPair(text, m_Caret + 1) ? 2 : 1);
  const bool extends = IsHeld(KeyCode::LeftShift, KeyCode::RightShift);
  const bool hasSelection = m_Caret != m_Anchor;

  switch (key) {
    case KeyCode::LeftArrow:
      // Without Shift, an arrow only collapses the selection to its edge: from 2 to 5, Left gives
      // 2 and Right gives 5.
      return MoveCaret(hasSelection && !extends ? std::min(m_Caret, m_Anchor) : before, extends);
    case KeyCode::RightArrow:
      return MoveCaret(hasSelection && !extends ? std::max(m_Caret, m_Anchor) : after, extends);
    case KeyCode::Home:
      return MoveCaret(0, extends);
    case KeyCode::End:
      return MoveCaret(static_cast<int>(text.size()), extends);
    case KeyCode::Backspace:
    case KeyCode::Delete:
      // Selects the neighbouring character, so that `Replace` deletes it. At the end of the text
      // there is nothing to select, and the text stays.
      if (!hasSelection) MoveCaret(key == KeyCode::Delete ? after : before, true);
      return Replace("");
    case KeyCode::A:
      if (IsHeld(KeyCode::LeftControl, KeyCode::RightControl)) SelectAll();
      return;
    case KeyCode::Return:
      return Submit();
    case KeyCode::Escape:
      return DeactivateInputField();
    default:
      return;
  }
}

void InputField::Submit() {
  // `onEndEdit` therefore comes before `onSubmit`.
  DeactivateInputField();
  onSubmit.Invoke(std::string(m_Text));
}

void InputField::Replace(std::string_view typed) {
  std::u16string text = Encoding::ToUtf16(m_Text);
  int position = std::min(m_Caret, m_Anchor);
  // The selection goes first, so its units do not count towards `characterLimit`.
  text.erase(position, std::abs(m_Caret - m_Anchor));

  bool tookLast = false;
  for (const char16_t unit : Encoding::ToUtf16(typed)) {
    // The two halves of a character go in together or not at all.
    if (IsSecondHalf(unit) && !tookLast) continue;
    const char16_t accepted = Validate(text, position, unit);
    tookLast = accepted != 0;
    if (tookLast) text.insert(position++, 1, accepted);
    // Takes back the first half when the second is refused. With a limit of 3 and "ab", an emoji's
    // first half fits as the third unit, the second does not, and "ab" remains.
    if (!tookLast && IsSecondHalf(unit)) text.erase(--position, 1);
  }
  // Set before `setText`, which moves the anchor to it and clamps both.
  m_Caret = position;
  setText(Encoding::ToUtf8(text));
}

char16_t InputField::Validate(const std::u16string& text, int position, char16_t added) const {
  // Refuses control characters, and whatever would exceed the limit, counted in UTF-16 units.
  if (added < u' ' || added == u'\x7F' || (characterLimit > 0 && std::ssize(text) >= characterLimit))
    return 0;
  // Runs over a copy, so a validator may add another meanwhile. Each gets the unit the one before
  // it gave, and a 0 skips the rest.
  for (const Validator& validator : std::vector(m_Validators)) {
    if (validator && added != 0) added = validator(Encoding::ToUtf8(text), position, added);
  }
  return added;
}

void InputField::MoveCaret(int position, bool keepAnchor) {
  const std::u16string text = Encoding::ToUtf16(m_Text);
  m_Caret = std::clamp(position, 0, static_cast<int>(text.size()));
  // Inside a pair, the caret steps back to its front.
  if (SplitsPair(text, m_Caret)) --m_Caret;
  if (!keepAnchor) m_Anchor = m_Caret;
  m_BlinkStart = Time::unscaledTime();
  UpdateLabel();
}

int InputField::PositionAt(const PointerEventData& data) const {
  if (!m_TextComponent) return m_Caret;
  const Text& label = *m_TextComponent;
  const auto point =
      RectUtility::ScreenToLocal(label.transform(), data.position, data.pointerPressRaycast.camera);
  if (!point) return m_Caret;

  const std::u16string text = Encoding::ToUtf16(m_Text);
  float x = point->x + label.editing().scroll - label.CaretOffset(0);
  int position = 0;
  // Passes each character whose middle lies at or left of the point. With advances of 10 and 10,
  // an x of 14 leaves 4 after the first, less than 5, so the caret lands between them.
  for (const float advance : label.layout().advances) {
    if (x < advance / 2) break;
    x -= advance;
    position += SplitsPair(text, position + 1) ? 2 : 1;
  }
  return position;
}

void InputField::UpdateLabel() {
  if (m_Placeholder) m_Placeholder->setEnabled(m_Text.empty() && m_Composition.empty());
  if (!m_TextComponent) return;

  const std::u16string text = Encoding::ToUtf16(m_Text);
  // The composition is shown at the caret but is not part of `m_Text`; the caret is drawn behind
  // it.
  const std::u16string head = text.substr(0, m_Caret) + Encoding::ToUtf16(m_Composition);
  Text& label = *m_TextComponent;
  label.setRichText(false);
  label.setWrap(false);
  label.setText(Encoding::ToUtf8(head + text.substr(m_Caret)));
  if (!isFocused()) return label.setEditing({});

  // Scrolls no more than it takes to show the caret, and never leaves room behind a line that is cut off.
  const int caret = CodePointsIn(head);
  const Rect& view = label.rectTransform().rect();
  const auto scrollToShow = [&](int position) {
    return label.CaretOffset(position) + kCaretRoom - view.xMax();
  };
  // The first step pulls the scroll back when the text got shorter; the second brings the caret in
  // from the right, then from the left. In a view from 0 to 100 with the text's end at 150, a
  // caret at 130 gives 130 + 2 - 100 = 32; moved to 20, it lowers the scroll to 20.
  float scroll =
      std::min(label.editing().scroll, std::max(scrollToShow(std::numeric_limits<int>::max()), 0.f));
  scroll = std::min(std::max(scroll, scrollToShow(caret)), label.CaretOffset(caret) - view.x);

  // The positions are turned from UTF-16 units into code points here.
  label.setEditing(
      {.caret = caret,
       .anchor = m_Caret == m_Anchor ? caret : CodePointsIn(text.substr(0, m_Anchor)),
       .showsCaret = std::fmod(Time::unscaledTime() - m_BlinkStart, kBlinkPeriod) < kBlinkPeriod / 2,
       .scroll = scroll,
       .selectionColor = m_SelectionColor});
}

}  // namespace korvane::platform
