#pragma once

#include <algorithm>
#include <vector>

#include "korvane/platform/async/object_pool.h"
#include "korvane/util/transform_extensions.h"

namespace korvane {

/// A pool of instances of one template. Those that wait lie under a container object, which is named after
/// the template and lives as long as `rootParent`.
template <class T>
class PrefabPool : public ObjectPool<T> {
 public:
  PrefabPool(const Ref<T>& prefab, const Ref<Transform>& rootParent, int preloadCount = 0,
             int preloadPerFrame = 2)
      : m_Prefab(prefab), m_Container(GameObject::Create(prefab->name() + "Pool", rootParent)->transform()) {
    if (preloadCount > 0) this->Preload(preloadCount, preloadPerFrame);
  }

  /// An active instance under `parent`, with its transform reset.
  Ref<T> Spawn(const Ref<Transform>& parent) {
    const Ref<T> instance = this->Rent();
    instance->transform().SetParent(parent);
    TransformExtensions::Reset(instance->transform());
    if (!IsSpawned(instance)) m_Instances.push_back(instance);
    return instance;
  }

  /// Does nothing for an instance that this pool has not handed out.
  void Despawn(Ref<T> instance) {
    if (!instance || !IsSpawned(instance)) return;
    // Taken off the list first: the instance's `OnDisable` may well despawn it again.
    std::erase(m_Instances, instance);
    try {
      instance->transform().SetParent(m_Container);
      this->Return(instance);
    } catch (...) {
      m_Instances.push_back(instance);
    }
  }

  void DespawnAll() {
    const std::vector<Ref<T>> instances = m_Instances;
    for (auto instance = instances.rbegin(); instance != instances.rend(); ++instance) Despawn(*instance);
    m_Instances.clear();
  }

 protected:
  Ref<T> CreateInstance() override { return Instantiate(*m_Prefab, m_Container); }

 private:
  bool IsSpawned(const Ref<T>& instance) const {
    return std::ranges::find(m_Instances, instance) != m_Instances.end();
  }

  Ref<T> m_Prefab;
  Ref<Transform> m_Container;
  /// Handed out and not given back, in that order.
  std::vector<Ref<T>> m_Instances;
};

}  // namespace korvane
