#include "korvane/scripthost/components.h"

#include "korvane/platform/core/type.h"
#include "korvane/scripthost/bridges/ilr_component_bridge.h"
#include "korvane/scripthost/fx_previewer.h"

namespace korvane {

void RegisterScriptHostComponents() { ComponentTypes::Register<FXPreviewer, ILRComponent>(); }

}  // namespace korvane
