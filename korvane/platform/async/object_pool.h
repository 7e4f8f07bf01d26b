#pragma once

#include <algorithm>
#include <deque>
#include <utility>

#include "korvane/platform/core/component.h"
#include "korvane/platform/core/loop.h"

namespace korvane::platform {

/// The base of a pool of components: a first-in, first-out queue of idle instances. The scene owns the
/// instances, so one may be destroyed while it waits; the pool then passes over it.
template <class T>
class ObjectPool {
 public:
  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  virtual ~ObjectPool() { m_Preloading.Dispose(); }

  /// How many instances wait.
  int count() const { return static_cast<int>(m_Idle.size()); }

  Ref<T> Rent() {
    Ref<T> instance;
    for (; !instance && !m_Idle.empty(); m_Idle.pop_front()) instance = m_Idle.front();
    if (!instance) instance = CreateInstance();
    OnBeforeRent(*instance);
    return instance;
  }

  void Return(const Ref<T>& instance) {
    OnBeforeReturn(*instance);
    m_Idle.push_back(instance);
  }

  /// Destroys the instances that wait.
  void Clear() {
    for (const Ref<T>& instance : std::exchange(m_Idle, {})) {
      if (instance) OnClear(*instance);
    }
  }

  /// From the next frame on, creates `perFrame` instances a frame until `total` wait.
  void Preload(int total, int perFrame) {
    m_Preloading.Dispose();
    m_Preloading = Loop::Schedule(FramePhase::Timers, [this, total, perFrame] {
      for (int made = 0; made < std::max(perFrame, 1) && count() < total; ++made) Return(CreateInstance());
      return count() >= total;
    });
  }

 protected:
  virtual Ref<T> CreateInstance() = 0;
  virtual void OnBeforeRent(T& instance) { instance.gameObject().SetActive(true); }
  virtual void OnBeforeReturn(T& instance) { instance.gameObject().SetActive(false); }
  virtual void OnClear(T& instance) { instance.gameObject().Destroy(); }

 private:
  std::deque<Ref<T>> m_Idle;
  Subscription m_Preloading;
};

}  // namespace korvane::platform
