#pragma once

#include <string>

#include "korvane/platform/core/base.h"

namespace korvane::platform {

/// Small values that survive a restart, kept in "preferences.json" in the persistent-data folder.
/// A damaged file counts as empty, with a warning.
class Preferences {
 public:
  static int GetInt(const std::string& key, int fallback = 0);
  /// Writes the file at once. Throws `IOException` when that fails; the value then holds for this run.
  static void SetInt(const std::string& key, int value);
};

}  // namespace korvane::platform
