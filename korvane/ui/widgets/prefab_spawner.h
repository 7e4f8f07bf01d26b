#pragma once

#include <cstdint>
#include <vector>

#include "korvane/platform/core/names.h"
#include "korvane/platform/core/transform.h"

namespace korvane {

/// Shows exactly as many copies of a template as it is asked for, and reuses them. Children of the container
/// whose names contain the template's are used before any copy is made.
class PrefabSpawner : public Component {
 public:
  /// A type of its own, so that the script can be given the spawner's very list rather than a copy.
  struct Objects : std::vector<Ref<GameObject>> {
    /// Counts the changes, so that a loop over the list can tell that it was refilled under it.
    std::uint64_t version = 0;
  };

  static void Describe(Type<PrefabSpawner>& type);

  /// Unless another is given, its own transform.
  Transform& container() const { return m_Container ? *m_Container : transform(); }

  /// Gives the active instances in order, always in the same list, which the next call refills.
  const Objects& Spawn(int count);

  /// Fills `results` with a component of each. Throws `InvalidOperationException`, with T's name as its
  /// message, at an instance that has none.
  template <class T>
  void Spawn(int count, std::vector<Ref<T>>& results) {
    const Objects instances = Spawn(count);
    results.clear();
    for (const Ref<GameObject>& instance : instances) {
      const Ref<T> component = instance->GetComponent<T>();
      if (!component) throw InvalidOperationException(TypeName<T>());
      results.push_back(component);
    }
  }

  void DespawnAll();

 private:
  void AdoptPlacedInstances();

  Ref<GameObject> m_Prefab;
  Ref<Transform> m_Container;
  Objects m_Instances;
  Objects m_ResultObjects;
};

}  // namespace korvane
