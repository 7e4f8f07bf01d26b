#pragma once

#include <string>

#include "korvane/platform/core/base.h"

namespace korvane {

/// The developer's own settings: one JSON object in "developer.json" in the persistent-data folder.
/// The file is read once, at first use. The game never writes it.
class DeveloperConfigManager {
 public:
  /// T is `bool`, `int`, `std::int64_t`, `float`, `double` or `std::string`. Numbers, flags and texts such
  /// as "60" or "true" convert into one another. A missing or unreadable file, a missing key and a value that
  /// does not convert all give T's default, silently.
  template <class T>
  static T GetValue(const std::string& key);
};

}  // namespace korvane
