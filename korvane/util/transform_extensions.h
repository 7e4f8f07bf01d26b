#pragma once

#include "korvane/platform/core/transform.h"

namespace korvane {

class TransformExtensions {
 public:
  /// Local position zero, scale one, no rotation.
  static void Reset(Transform& transform);

  /// Detaches the children at once; their objects are destroyed at the end of the frame.
  static void RemoveChildren(const Ref<Transform>& t);
};

}  // namespace korvane
