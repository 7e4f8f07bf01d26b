#pragma once

#include "korvane/platform/async/task.h"

namespace korvane {

/// Loads, once in a process, what the first scene of the game needs.
class PreloadManager {
 public:
  /// The translations, the script host, the effect pool and the sign-in panel. It never fails: an error is
  /// logged, and the next call tries everything again.
  static Task<> PreloadAsync();

  static bool isPreloaded() { return s_IsPreloaded; }

 private:
  static inline bool s_IsPreloaded = false;
};

}  // namespace korvane
