#pragma once

#include <string>

#include "korvane/platform/async/task.h"

namespace korvane {

/// Finds a game server on the local network with one broadcast.
class LanServerDiscovery {
 public:
  /// The address of the first machine to answer within five seconds, or else the fallback.
  static Task<std::string> DiscoveryAsync(int port = 18888, std::string fallbackLanServerIp = {});
};

}  // namespace korvane
