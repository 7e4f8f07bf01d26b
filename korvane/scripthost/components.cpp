/*
 * Enters the component classes of the script host in the framework's type registry, each view
 * together with its cells and bridges. It keeps no state of its own, and a new component of this
 * module belongs in one of these lists.
 */
#include "korvane/scripthost/components.h"

#include "korvane/platform/core/type.h"
#include "korvane/scripthost/bridges/ilr_fancy_views.h"
#include "korvane/scripthost/bridges/ilr_panel.h"
#include "korvane/scripthost/fx_previewer.h"

namespace korvane {

void RegisterScriptHostComponents() {
  ComponentTypes::Register<FXPreviewer, ILRComponent>();
  ComponentTypes::Register<ILRPanel, ILRPanelBridge, ILRSubPanel, ILRSubPanelBridge>();
  ComponentTypes::Register<ILRFancyScrollView, ILRFancyCell, ILRFancyCellBridge>();
  ComponentTypes::Register<ILRFancyScrollRectView, ILRFancyScrollRectCell, ILRFancyScrollRectCellBridge>();
  ComponentTypes::Register<ILRFancyGridView, ILRFancyGridCell, ILRFancyGridCellBridge>();
}

}  // namespace korvane
