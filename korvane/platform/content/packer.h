#pragma once

#include <filesystem>

#include "korvane/platform/core/base.h"

namespace korvane::platform {

/// Turns a game's content into what is shipped and what is served. The same input gives the same bytes.
class Packer {
 public:
  /// Reads everything below `source`/packaged and `source`/remote, and writes the folders of the same names
  /// in `out`. Throws `FormatException`, naming the files, for a duplicate key, a dangling reference or a
  /// loop of references; nothing has been written then.
  static void Pack(const std::filesystem::path& source, const std::filesystem::path& out);
};

}  // namespace korvane::platform
