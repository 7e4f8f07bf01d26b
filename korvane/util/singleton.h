#pragma once

#include <memory>

#include "korvane/platform/core/component.h"

namespace korvane {

/// The base of a class T that has one instance, made on first use. For the main thread only.
template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;

  static T& instance() {
    if (!s_Instance) {
      s_Instance = std::make_unique<T>();
      static_cast<Singleton&>(*s_Instance).OnInit();
    }
    return *s_Instance;
  }

 protected:
  /// `instance()` gives this object already.
  virtual void OnInit() {}

 private:
  static inline std::unique_ptr<T> s_Instance;
};

/// The base of a component T that is reached through the instance created last.
template <class T>
class MonoSingleton : public Component {
 public:
  static const Ref<T>& instance() { return s_Instance; }

 protected:
  virtual void OnAwake() {}

 private:
  void Awake() final {
    s_Instance = static_cast<T*>(this);
    OnAwake();
  }

  static inline Ref<T> s_Instance;
};

}  // namespace korvane
