#pragma once

#include "korvane/platform/core/base.h"

namespace korvane::platform {

/// Random numbers for the game, on the main thread. Not for secrets.
class Random {
 public:
  static void Seed(std::uint32_t seed);

  /// From `min` up to, but not including, `max`; `min` when the range is empty.
  static int Range(int min, int max);
  static float Range(float min, float max);
};

}  // namespace korvane::platform
