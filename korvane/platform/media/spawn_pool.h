#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "korvane/platform/core/scene.h"

namespace korvane::platform {

/// A pool with one sub-pool for each template, named after the template's object. An instance that is
/// destroyed while it waits, for instance with a parent in a scene, is passed over.
class SpawnPool : public Component {
 public:
  bool HasPrefabPool(const std::string& name) const { return m_Pools.contains(name); }

  /// Makes `preloadAmount` idle instances at once, and keeps the template loaded. Throws
  /// `InvalidOperationException` when there is a sub-pool of that name.
  void CreatePrefabPool(std::shared_ptr<Prefab> prefab, int preloadAmount);

  /// An active instance, placed as its template is, under `parent` or else under the pool's own object.
  /// Throws `ArgumentException` for a name that has no sub-pool.
  Ref<Transform> Spawn(const std::string& name, Ref<Transform> parent = nullptr);

  /// Deactivates an instance and keeps it for reuse, after moving it under `parent` when that is given.
  /// Does nothing for an object that is not spawned from this pool right now.
  void Despawn(const Ref<Transform>& instance, const Ref<Transform>& parent = nullptr);

  /// A number that tells this use of an instance from its earlier and later ones; 0 while it is not spawned.
  std::int64_t UseOf(const Ref<Transform>& instance) const;

 private:
  struct SubPool {
    std::shared_ptr<Prefab> prefab;
    std::deque<Ref<Transform>> idle;
  };

  struct Use {
    Ref<Transform> instance;
    std::string poolName;
    std::int64_t number = 0;
  };

  Ref<Transform> CreateInstance(const SubPool& pool);

  std::map<std::string, SubPool> m_Pools;
  std::vector<Use> m_Uses;
  std::int64_t m_UseCount = 0;
};

}  // namespace korvane::platform
