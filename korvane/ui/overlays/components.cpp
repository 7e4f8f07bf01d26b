/*
 * Registers the four overlay panels, and the line and window components that two of them
 * instantiate, with the component type registry in one call.
 */
#include "korvane/ui/overlays/components.h"

#include "korvane/platform/core/type.h"
#include "korvane/ui/overlays/block_panel.h"
#include "korvane/ui/overlays/hint_message_panel.h"
#include "korvane/ui/overlays/loading_panel.h"
#include "korvane/ui/overlays/message_box.h"

namespace korvane {

void RegisterOverlayComponents() {
  ComponentTypes::Register<BlockPanel, HintMessageItem, HintMessagePanel, LoadingPanel, MessageBox,
                           MessageBoxWindow>();
}

}  // namespace korvane
