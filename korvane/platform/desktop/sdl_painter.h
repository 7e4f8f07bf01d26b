#pragma once

#include "korvane/platform/render/display.h"

struct SDL_Window;

namespace korvane::platform {

/// Paints into the window with whatever renderer suits it, or without a window in software. The window must
/// outlive it. Throws `InvalidOperationException`.
std::shared_ptr<Painter> MakeSdlPainter(SDL_Window* window);

}  // namespace korvane::platform
