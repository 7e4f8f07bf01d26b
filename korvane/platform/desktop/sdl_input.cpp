/*
 * Translates SDL events into `InputEvent`s and pushes them to `Input`, with `PushInput` choosing
 * the helper by the event's type. Positions leave here in screen pixels with y pointing up, while
 * SDL's points down. Two things are remembered between events: where the mouse was last, and which
 * finger holds which number.
 */
#include "korvane/platform/desktop/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "korvane/platform/core/input.h"
#include "korvane/platform/device/device.h"

namespace korvane::platform {
namespace {

using Kind = InputEvent::Kind;

// clang-format off
constexpr std::pair<SDL_Keycode, KeyCode> kNamedKeys[] = {
    {SDLK_ESCAPE, KeyCode::Escape},        {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_RETURN, KeyCode::Return},        {SDLK_KP_ENTER, KeyCode::Return},
    {SDLK_SPACE, KeyCode::Space},          {SDLK_TAB, KeyCode::Tab},
    {SDLK_BACKSPACE, KeyCode::Backspace},  {SDLK_DELETE, KeyCode::Delete},
    {SDLK_HOME, KeyCode::Home},            {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},        {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_UP, KeyCode::UpArrow},           {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},       {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LSHIFT, KeyCode::LeftShift},     {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},         {SDLK_RALT, KeyCode::RightAlt},
};
// clang-format on

/// A finger's number is its place here, which it keeps until it lifts.
constinit std::vector<std::optional<SDL_FingerID>> s_Fingers;
// Set by motion and by the left button, and read by the wheel, whose events are pushed with this
// position.
Vector2 s_Mouse;

// Letters, digits and function keys are mapped by their distance from the first of their run, so
// `KeyCode` must number each run without gaps: `SDLK_c` is 2 past `SDLK_a` and becomes
// `KeyCode::A` + 2. A key found nowhere gives `None`, and is still pushed.
KeyCode ToKeyCode(SDL_Keycode key) {
  const auto after = [](KeyCode first, int steps) {
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
  };
  if (key >= SDLK_a && key <= SDLK_z) return after(KeyCode::A, key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return after(KeyCode::Alpha0, key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return after(KeyCode::F1, key - SDLK_F1);
  for (const auto& [theirs, ours] : kNamedKeys) {
    if (key == theirs) return ours;
  }
  return KeyCode::None;
}

void PushKey(const SDL_KeyboardEvent& event) {
  const bool isDown = event.state == SDL_PRESSED;
  const Kind kind = !isDown ? Kind::KeyUp : event.repeat ? Kind::KeyRepeat : Kind::KeyDown;
  Input::Push({.kind = kind, .key = ToKeyCode(event.keysym.sym)});

  // What is pasted arrives as if it were typed.
  if (isDown && event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL) && SDL_IsTextInputActive()) {
    // SDL hands out a copy that the caller must release with `SDL_free`. It may be an empty
    // string, which pushes nothing.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    if (text && *text) Input::Push({.kind = Kind::Text, .text = text.get()});
  }
}

void PushMouse(Kind kind, int x, int y) {
  // Rows run from 0 to height - 1, and the half leads to the pixel's centre: at a height of 600, y
  // = 0 becomes 599.5 and y = 599 becomes 0.5.
  s_Mouse = Vector2(x, Screen::height() - 1 - y) + 0.5f;
  Input::Push({.kind = kind, .position = s_Mouse});
}

void PushButton(const SDL_MouseButtonEvent& event) {
  const bool isDown = event.state == SDL_PRESSED;
  if (event.button == SDL_BUTTON_LEFT)
    return PushMouse(isDown ? Kind::PointerDown : Kind::PointerUp, event.x, event.y);
  // The right and middle buttons count as keys and carry no position. Further buttons are dropped.
  if (event.button != SDL_BUTTON_RIGHT && event.button != SDL_BUTTON_MIDDLE) return;
  Input::Push({.kind = isDown ? Kind::KeyDown : Kind::KeyUp,
               .key = event.button == SDL_BUTTON_RIGHT ? KeyCode::Mouse1 : KeyCode::Mouse2});
}

void PushFinger(Kind kind, const SDL_TouchFingerEvent& event) {
  auto slot = std::ranges::find(s_Fingers, std::optional(event.fingerId));
  if (slot == s_Fingers.end()) {
    // A move or a lift without a known press has no number to go by.
    if (kind != Kind::PointerDown) return;
    // A free place is taken before the list grows: if fingers 0 and 1 are down and 0 lifts, the
    // next finger becomes 0 again.
    slot = std::ranges::find(s_Fingers, std::optional<SDL_FingerID>());
    if (slot == s_Fingers.end()) slot = s_Fingers.emplace(slot);
  }
  *slot = kind == Kind::PointerUp ? std::nullopt : std::optional(event.fingerId);
  // Places are emptied but not erased, so a lift still carries the number of its press. SDL gives
  // fingers as fractions of the window: y = 0.25 on a height of 600 becomes 450.
  Input::Push({.kind = kind,
               .pointerId = static_cast<int>(slot - s_Fingers.begin()),
               .position = Vector2(event.x, 1 - event.y) * Screen::size()});
}

}  // namespace

void PushInput(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return PushKey(event.key);
    case SDL_TEXTINPUT:
      return Input::Push({.kind = Kind::Text, .text = event.text.text});
    case SDL_TEXTEDITING:
      return Input::Push({.kind = Kind::Composition, .text = event.edit.text});
    case SDL_MOUSEMOTION:
      return PushMouse(Kind::PointerMove, event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return PushButton(event.button);
    case SDL_MOUSEWHEEL:
      return Input::Push({.kind = Kind::Scroll,
                          .position = s_Mouse,
                          .scroll = {event.wheel.preciseX, event.wheel.preciseY}});
    case SDL_FINGERDOWN:
      return PushFinger(Kind::PointerDown, event.tfinger);
    case SDL_FINGERMOTION:
      return PushFinger(Kind::PointerMove, event.tfinger);
    case SDL_FINGERUP:
      return PushFinger(Kind::PointerUp, event.tfinger);
    default:
      return;
  }
}

}  // namespace korvane::platform
