#pragma once

namespace korvane::platform {

/// The components of drawing, and the kinds ".png", ".jpg", ".sprite", ".mat" and ".rendertexture".
void RegisterRenderComponents();

}  // namespace korvane::platform
