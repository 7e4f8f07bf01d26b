#pragma once

#include <string_view>
#include <vector>

#include "korvane/platform/ui/input_field.h"

namespace korvane {

/// Focuses the input field on its object shortly after each enabling, by when its panel has come up.
class TMPInputFieldAutoFocus : public Component {
 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// Limits what can be typed into the input field on its object by width: ASCII counts 1, anything else 2.
class TMPInputFieldBytesLimit : public Component {
 public:
  static void Describe(Type<TMPInputFieldBytesLimit>& type);

  /// Weighs each UTF-16 unit.
  static int GetStringLength(std::string_view str);

  int maxCharacters = 24;

 private:
  void Start() override;
  char16_t Validate(const std::string& text, int position, char16_t added) const;
};

/// Moves the focus to the next input field below its object when the on-screen keyboard reports Done.
class TMPInputFieldSwitcher : public Component {
 private:
  void Awake() override;
  void OnKeyboardStatusChanged(KeyboardStatus status);
  void SwitchInput(bool cycle) const;

  std::vector<Ref<InputField>> m_Inputs;
  Ref<InputField> m_CurrentFocusedInput;
};

/// Marks a field for the handheld edition's keyboard. It does nothing in this one.
class TMPInputFieldForSteamDeck : public Component {};

}  // namespace korvane
