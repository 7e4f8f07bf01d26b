#pragma once

#include <string_view>
#include <vector>

namespace korvane::platform {

/// A program's version as a game reads it: its own, and the oldest one that its gate lets play.
class VersionNumber {
 public:
  /// Compares as versions do: "1.0" is lower than "1.0.0".
  using Parts = std::vector<int>;

  /// Two to four numbers of at most 31 bits, with dots between them. Throws `FormatException`.
  static Parts Parse(std::string_view text);
};

}  // namespace korvane::platform
