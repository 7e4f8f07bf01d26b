#pragma once

#include "korvane/platform/script/script_api.h"

namespace korvane {

/// All that scripts can reach. Both the generator and the running game take it from here.
ScriptApi BindFramework();

}  // namespace korvane
