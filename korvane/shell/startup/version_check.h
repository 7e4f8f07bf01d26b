#pragma once

#include <string_view>
#include <vector>

#include "korvane/platform/async/task.h"

namespace korvane {

/// Whether this client is still new enough to play.
class VersionCheck {
 public:
  /// Compares as versions do: "1.0" is lower than "1.0.0".
  using Version = std::vector<int>;

  /// Two to four numbers of at most 31 bits, with dots between them. Throws `FormatException`.
  static Version Parse(std::string_view text);

  /// Asks the gate. For a client that is too old it shows the window that leads to the store or out of the
  /// game, and gives false. When the gate gives no readable answer, that is logged and the client may go on.
  static Task<bool> MayGoOn();
};

}  // namespace korvane
