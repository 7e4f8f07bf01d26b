/*
 * Spawn hides the whole pool, tops it up to the count and shows that many from the front.
 * Instances are hidden rather than destroyed, so the pool only grows: after Spawn(3), Spawn(1)
 * leaves two hidden ones for later.
 */
#include "korvane/ui/widgets/prefab_spawner.h"

#include "korvane/platform/core/type.h"

namespace korvane {

void PrefabSpawner::Describe(Type<PrefabSpawner>& type) {
  type.Field("prefab", &PrefabSpawner::m_Prefab)
      .Summary(
          "What it copies: `{ \"asset\": key }` of a template, or an object. Children of the container "
          "whose names contain its name are used first.")
      .Field("container", &PrefabSpawner::m_Container)
      .Summary("Where the copies go: the spawner's own object unless given.")
      .Method("DespawnAll", &PrefabSpawner::DespawnAll);
}

const PrefabSpawner::Objects& PrefabSpawner::Spawn(int count) {
  DespawnAll();
  while (std::ssize(m_Instances) < count)
    m_Instances.emplace_back(Instantiate(*m_Prefab, container()))->SetActive(false);

  for (int i = 0; i < count; ++i) {
    m_Instances[i]->SetActive(true);
    m_ResultObjects.push_back(m_Instances[i]);
  }
  return m_ResultObjects;
}

void PrefabSpawner::DespawnAll() {
  // Must come before any copy is made, as placed children are looked for only while the pool is
  // empty.
  if (m_Instances.empty()) AdoptPlacedInstances();
  // The loop runs over a copy, so a handler of SetActive that spawns cannot invalidate its
  // iterators.
  for (const Ref<GameObject>& instance : Objects(m_Instances)) instance->SetActive(false);
  m_ResultObjects.clear();
  ++m_ResultObjects.version;  // Spawn begins here too.
}

void PrefabSpawner::AdoptPlacedInstances() {
  for (const auto& child : container().gameObject().children()) {
    if (child->name().find(m_Prefab->name()) != std::string::npos) m_Instances.emplace_back(*child);
  }
}

}  // namespace korvane
