#pragma once

#include "korvane/platform/tween/tween.h"

namespace korvane {

class DOTweenExtensions {
 public:
  /// Ends in the first frame that finds the tween no longer playing, whether it completed or was killed.
  static Task<> ToUniTask(const Tween& tween) { return tween.WhenStopped(); }
};

}  // namespace korvane
