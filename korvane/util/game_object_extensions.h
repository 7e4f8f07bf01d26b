#pragma once

#include "korvane/platform/core/type.h"

namespace korvane {

class GameObjectExtensions {
 public:
  /// The object's component of type T, added when it is missing.
  template <class T>
  static Ref<T> CheckComponent(GameObject& gameObject) {
    if (Ref<T> component = gameObject.GetComponent<T>()) return component;
    return gameObject.AddComponent<T>();
  }
};

}  // namespace korvane
