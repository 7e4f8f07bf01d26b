/*
 * Builds the script interface afresh on each call: one empty `ScriptApi` is passed by reference
 * through the `Bind` functions and then returned by value.
 */
#include "korvane/scripthost/bindings/bindings.h"

namespace korvane {

// Each lives in the source of this folder that has its name.
void BindEngine(ScriptApi& api);
void BindTiming(ScriptApi& api);
void BindUtilities(ScriptApi& api);
void BindEnvironment(ScriptApi& api);
void BindBridges(ScriptApi& api);
void BindProtobuf(ScriptApi& api);
void BindOnline(ScriptApi& api);
void BindToolkit(ScriptApi& api);
void BindPanels(ScriptApi& api);
void BindWidgets(ScriptApi& api);
void BindEffects(ScriptApi& api);
void BindLists(ScriptApi& api);
void BindCallbackTables(ScriptApi& api);

ScriptApi BindFramework() {
  ScriptApi api;
  // A new binding source needs a declaration above and a call here. With the declaration alone the
  // code still builds, but the bindings are not added.
  BindEngine(api);
  BindTiming(api);
  BindUtilities(api);
  BindEnvironment(api);
  BindBridges(api);
  BindToolkit(api);
  BindPanels(api);
  BindWidgets(api);
  BindEffects(api);
  BindLists(api);
  BindCallbackTables(api);
  BindProtobuf(api);
  BindOnline(api);
#ifdef KORVANE_GAME_BINDINGS
  BindGame(api);
#endif
  return api;
}

}  // namespace korvane
