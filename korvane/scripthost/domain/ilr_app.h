#pragma once

#include "korvane/platform/script/script_domain.h"

namespace korvane {

/// Where the running script is published, for those who create script objects.
class ILRApp {
 public:
  /// Null until the script host has started.
  static ScriptDomain* app() { return s_App; }
  static bool isLoaded() { return s_App != nullptr; }

  static void Init(ScriptDomain& appDomain);

 private:
  static inline ScriptDomain* s_App = nullptr;
};

}  // namespace korvane
