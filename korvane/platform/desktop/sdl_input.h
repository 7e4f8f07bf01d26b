#pragma once

union SDL_Event;

namespace korvane::platform {

/// Hands a key, a text, the mouse or a finger on to `Input`. Any other event is passed over.
void PushInput(const SDL_Event& event);

}  // namespace korvane::platform
