/*
 * Publishes the domain by address; a later call replaces the earlier one.
 */
#include "korvane/scripthost/domain/ilr_app.h"

namespace korvane {

void ILRApp::Init(ScriptDomain& appDomain) { s_App = &appDomain; }

}  // namespace korvane
