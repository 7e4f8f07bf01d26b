/*
 * Turns queued events into the state that the game reads during one frame. Push only stores an
 * event; BeginFrame takes the whole queue and applies it in order to the held keys, the pointer
 * and the touches. All of this is shared static state with no lock.
 */
#include "korvane/platform/core/input.h"

#include <algorithm>
#include <bitset>
#include <utility>

namespace korvane::platform {
namespace {

using Keys = std::bitset<static_cast<std::size_t>(KeyCode::Mouse2) + 1>;

std::vector<InputEvent> s_Queued;
std::vector<InputEvent> s_Events;
std::vector<Touch> s_Touches;
Keys s_Held;
Keys s_WentDown;
Vector2 s_Pointer;

bool Has(const Keys& keys, KeyCode key) {
  const auto index = static_cast<std::size_t>(key);
  return key != KeyCode::None && index < keys.size() && keys[index];
}

void SetKey(KeyCode key, bool isDown) {
  s_Held.set(static_cast<std::size_t>(key), isDown);
  // A release leaves this bit alone, so a key tapped within one frame gives GetKeyDown true and
  // GetKey false.
  if (isDown) s_WentDown.set(static_cast<std::size_t>(key));
}

void ApplyPointer(const InputEvent& event) {
  const bool isDown = event.kind == InputEvent::Kind::PointerDown;
  const bool isUp = event.kind == InputEvent::Kind::PointerUp;
  const auto touch = std::ranges::find(s_Touches, event.pointerId, &Touch::fingerId);
  // With no touches, find returns end(), which equals begin(), so the first finger down counts as
  // primary. If fingers 0 and 1 are down and 0 lifts, 1 moves to the front and steers the pointer
  // from then on, without pressing Mouse0 again.
  const bool isPrimary = event.pointerId == InputEvent::kMouse || touch == s_Touches.begin();

  if (isPrimary) {
    s_Pointer = event.position;
    if (isDown || isUp) SetKey(KeyCode::Mouse0, isDown);
  }
  if (event.pointerId == InputEvent::kMouse) return;

  if (touch == s_Touches.end()) {
    if (isDown) s_Touches.push_back({event.pointerId, event.position});
  } else if (isUp) {
    s_Touches.erase(touch);
  } else {
    touch->position = event.position;
  }
}

}  // namespace

void Input::Push(InputEvent event) { s_Queued.push_back(std::move(event)); }

std::span<const InputEvent> Input::events() { return s_Events; }
bool Input::GetKey(KeyCode key) { return Has(s_Held, key); }
bool Input::GetKeyDown(KeyCode key) { return Has(s_WentDown, key); }
bool Input::anyKeyDown() { return s_WentDown.any(); }
Vector2 Input::pointerPosition() { return s_Pointer; }
std::span<const Touch> Input::touches() { return s_Touches; }

void Input::BeginFrame() {
  // Empties the queue, so whatever is pushed from here on waits for the next frame.
  s_Events = std::exchange(s_Queued, {});
  s_WentDown.reset();
  for (const InputEvent& event : s_Events) {
    using enum InputEvent::Kind;
    if (event.kind == KeyDown || event.kind == KeyUp) SetKey(event.key, event.kind == KeyDown);
    if (event.kind == PointerMove || event.kind == PointerDown || event.kind == PointerUp)
      ApplyPointer(event);
  }
}

}  // namespace korvane::platform
