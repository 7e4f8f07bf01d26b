#include "korvane/ui/widgets/prefab_spawner.h"

#include "korvane/platform/core/type.h"

namespace korvane {

void PrefabSpawner::Describe(Type<PrefabSpawner>& type) {
  type.Field("prefab", &PrefabSpawner::m_Prefab)
      .Field("container", &PrefabSpawner::m_Container)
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
  if (m_Instances.empty()) AdoptPlacedInstances();
  for (const Ref<GameObject>& instance : Objects(m_Instances)) instance->SetActive(false);
  m_ResultObjects.clear();
}

void PrefabSpawner::AdoptPlacedInstances() {
  for (const auto& child : container().gameObject().children()) {
    if (child->name().find(m_Prefab->name()) != std::string::npos) m_Instances.emplace_back(*child);
  }
}

}  // namespace korvane
