#pragma once

#include <string>

#include "korvane/platform/core/base.h"

namespace korvane {

/// The switches that say which edition this is and which servers it talks to.
class GlobalDefine {
 public:
  /// The store edition: 1 and 2 have no store, 3 is TapTap, 4 Google Play and 5 the App Store.
  static inline int GAME_PLATFORM = 3;

  static bool useLocalServer() { return false; }
  static bool useLanServer() { return false; }
  static bool useDevelopStableServer() { return false; }
  static bool isOversea() { return false; }
  static bool isSteamChina() { return false; }

  static bool useReleasePreviewServer() { return s_UseReleasePreviewServer; }
  static void setUseReleasePreviewServer(bool use) { s_UseReleasePreviewServer = use; }

  /// The gate server's base URL: the deployment's `previewGateUrl` or its `gateUrl`, without the slash that
  /// may end it there, since callers append "/" and a path.
  static std::string apiUrl();

 private:
  static inline bool s_UseReleasePreviewServer = false;
};

}  // namespace korvane
