#pragma once

#include "korvane/platform/async/task.h"

namespace korvane {

/// Whether this client is still new enough to play.
class VersionCheck {
 public:
  /// Asks the gate. For a client that is too old it shows the window that leads to the store or out of the
  /// game, and gives false. When the gate gives no readable answer, that is logged and the client may go on.
  static Task<bool> MayGoOn();
};

}  // namespace korvane
