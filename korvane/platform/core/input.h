#pragma once

#include <span>
#include <string>

#include "korvane/platform/core/math.h"

namespace korvane::platform {

// clang-format off
/// Escape is also the phone's back key. Mouse0 is the primary button, or the first finger.
enum class KeyCode {
  None,
  Escape, Return, Space, Tab, Backspace, Delete, Home, End, PageUp, PageDown,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Mouse0, Mouse1, Mouse2,
};
// clang-format on

/// One thing that the player did.
struct InputEvent {
  enum class Kind {
    KeyDown,
    KeyRepeat,
    KeyUp,
    PointerMove,
    PointerDown,
    PointerUp,
    Scroll,
    Text,
    Composition
  };
  static constexpr int kMouse = -1;

  Kind kind = Kind::PointerMove;
  KeyCode key = KeyCode::None;
  /// `kMouse`, or a finger's number from 0 up.
  int pointerId = kMouse;
  /// In screen pixels, from the lower left corner.
  Vector2 position;
  /// In notches of the wheel; up and right are positive.
  Vector2 scroll;
  /// What was typed, or what the input method is still composing.
  std::string text;
};

struct Touch {
  int fingerId = 0;
  Vector2 position;
};

/// The keys, the pointer and the touches, as they are in this frame.
class Input {
 public:
  /// Queues an event for the next frame. The window calls it, and so can a test.
  static void Push(InputEvent event);

  /// This frame's events, in order.
  static std::span<const InputEvent> events();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  /// A key, a button or a finger went down in this frame.
  static bool anyKeyDown();

  /// Of the mouse or the first finger, whichever was used last.
  static Vector2 pointerPosition();
  static std::span<const Touch> touches();

 private:
  friend class Loop;
  static void BeginFrame();
};

}  // namespace korvane::platform
