#pragma once

namespace korvane::platform {

/// The components of sound, video, animation, particles and skeletons, and the kinds of their files.
void RegisterMediaComponents();

}  // namespace korvane::platform
