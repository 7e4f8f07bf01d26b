/*
 * Hands the three concrete view classes to the component type registry in one call; the virtual
 * lists are templates and are not among them.
 */
#include "korvane/platform/views/components.h"

#include "korvane/platform/core/type.h"
#include "korvane/platform/views/debug_console.h"
#include "korvane/platform/views/scroll_snap.h"

namespace korvane::platform {

void RegisterViewComponents() { ComponentTypes::Register<DebugConsole, Scroller, ScrollSnap>(); }

}  // namespace korvane::platform
