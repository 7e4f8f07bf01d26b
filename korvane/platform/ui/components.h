#pragma once

namespace korvane::platform {

/// The components of the toolkit and the kinds ".ttf", ".ttc" and ".otf", with those of drawing beneath them.
void RegisterUIComponents();

}  // namespace korvane::platform
