#pragma once

#include <vector>

#include "korvane/platform/core/math.h"
#include "korvane/platform/core/type_info.h"
#include "korvane/platform/tween/ease.h"

namespace korvane::platform {

/// A value that changes over time, from key to key.
struct Curve {
  /// Written as [time, value], where the value is a number, a vector or a colour.
  struct Key {
    float time = 0;
    Vector4 value;
  };

  static void Describe(Type<Curve>& type);

  /// Before the first key and after the last, the value is that key's. There must be a key.
  Vector4 At(float time) const;
  Color ColorAt(float time) const;

  /// Of the way from each key to the next.
  Ease ease = Ease::Linear;
  /// In order of time.
  std::vector<Key> keys;
};

}  // namespace korvane::platform
