/*
 * Controls focus and typing in input fields. The autofocus waits and then focuses; the limit hooks
 * in a validator that weighs the whole text together with the added character; the switcher
 * gathers the fields once in Awake, remembers the last one selected and moves on from it when the
 * keyboard reports Done.
 */
#include "korvane/ui/widgets/input_field_helpers.h"

#include <algorithm>

#include "korvane/platform/async/tasks.h"
#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/type.h"
#include "korvane/util/ui_extensions.h"

namespace korvane {
namespace {

constexpr int kFocusDelayMilliseconds = 300;

Task<> FocusLater(Ref<Component> owner) {
  co_await Tasks::Delay(kFocusDelayMilliseconds);
  // The owner may have been destroyed during the delay.
  if (owner) UIExtensions::FocusInputField(*owner->GetComponent<InputField>());
}

// A character outside the Basic Multilingual Plane takes two UTF-16 units and so weighs 4.
int WeightOf(char16_t unit) { return unit < 0x80 ? 1 : 2; }

}  // namespace

void TMPInputFieldAutoFocus::OnEnable() { FocusLater(this); }

void TMPInputFieldAutoFocus::OnDisable() {
  GetComponent<InputField>()->DeactivateInputField(/*clearSelection=*/false);
}

void TMPInputFieldBytesLimit::Describe(Type<TMPInputFieldBytesLimit>& type) {
  type.Field("maxCharacters", &TMPInputFieldBytesLimit::maxCharacters)
      .Summary("The longest text, where a character below U+0080 counts 1 and any other 2.");
}

int TMPInputFieldBytesLimit::GetStringLength(std::string_view str) {
  int length = 0;
  for (const char16_t unit : Encoding::ToUtf16(str)) length += WeightOf(unit);
  return length;
}

void TMPInputFieldBytesLimit::Start() {
  GetComponent<InputField>()->AddValidator({this, &TMPInputFieldBytesLimit::Validate});
}

char16_t TMPInputFieldBytesLimit::Validate(const std::string& text, int, char16_t added) const {
  // With the limit at 24 and a text of length 23, one more ASCII character fits (24), but a
  // Chinese one (25) yields 0 instead.
  return GetStringLength(text) + WeightOf(added) <= maxCharacters ? added : 0;
}

void TMPInputFieldSwitcher::Awake() {
  m_Inputs = GetComponentsInChildren<InputField>();
  for (const Ref<InputField>& input : m_Inputs) {
    input->onFocusSelectAll = false;
    input->onSelect.Add({this, [this, input](const std::string&) { m_CurrentFocusedInput = input; }});
    input->onKeyboardStatusChanged.Add({this, &TMPInputFieldSwitcher::OnKeyboardStatusChanged});
  }
}

void TMPInputFieldSwitcher::OnKeyboardStatusChanged(KeyboardStatus status) {
  if (status == KeyboardStatus::Done) SwitchInput(false);
}

void TMPInputFieldSwitcher::SwitchInput(bool cycle) const {
  if (m_Inputs.empty()) return;
  // The remembered field comes from m_Inputs, so find succeeds and the step past it goes no
  // further than end().
  auto next =
      m_CurrentFocusedInput ? std::ranges::find(m_Inputs, m_CurrentFocusedInput) + 1 : m_Inputs.begin();
  if (next == m_Inputs.end() && cycle) next = m_Inputs.begin();
  // With cycle false, the last field has no successor and the focus is left alone.
  if (next != m_Inputs.end() && *next) UIExtensions::FocusInputField(**next);
}

}  // namespace korvane
