#pragma once

#include "korvane/platform/script/script_api.h"

namespace korvane {

/// All that scripts can reach. Both the generator and the running game take it from here.
ScriptApi BindFramework();

/// A game's own bindings, which `BindFramework` adds last. The game defines it in the library that the CMake
/// variable `KORVANE_GAME_BINDINGS` names; without one, nothing calls it. docs/scripting.md shows one.
void BindGame(ScriptApi& api);

}  // namespace korvane
