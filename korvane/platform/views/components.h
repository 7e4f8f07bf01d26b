#pragma once

namespace korvane::platform {

/// The scroller, the pager and the debug console.
void RegisterViewComponents();

}  // namespace korvane::platform
