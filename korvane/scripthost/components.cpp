#include "korvane/scripthost/components.h"

#include "korvane/platform/core/type.h"
#include "korvane/scripthost/bridges/ilr_component_bridge.h"

namespace korvane {

void RegisterScriptHostComponents() { ComponentTypes::Register<ILRComponent>(); }

}  // namespace korvane
