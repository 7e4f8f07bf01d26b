#include "korvane/platform/media/spawn_pool.h"

#include <algorithm>

namespace korvane::platform {

void SpawnPool::CreatePrefabPool(std::shared_ptr<Prefab> prefab, int preloadAmount) {
  const std::string name = prefab->root().name();
  const auto [entry, isNew] = m_Pools.emplace(name, SubPool{std::move(prefab)});
  if (!isNew) throw InvalidOperationException("The pool has a template named \"" + name + "\" already.");

  SubPool& pool = entry->second;
  for (int i = 0; i < preloadAmount; ++i) pool.idle.push_back(CreateInstance(pool));
}

Ref<Transform> SpawnPool::Spawn(const std::string& name, Ref<Transform> parent) {
  const auto entry = m_Pools.find(name);
  if (entry == m_Pools.end()) throw ArgumentException("The pool has no template named \"" + name + "\".");

  SubPool& pool = entry->second;
  Ref<Transform> instance;
  for (; !instance && !pool.idle.empty(); pool.idle.pop_front()) instance = pool.idle.front();
  if (!instance) instance = CreateInstance(pool);

  std::erase_if(m_Uses, [](const Use& use) { return !use.instance; });
  m_Uses.push_back({instance, name, ++m_UseCount});

  const Transform& original = pool.prefab->root().transform();
  instance->SetParent(parent ? parent : transform(), false);
  instance->setLocalPosition(original.localPosition());
  instance->setLocalRotation(original.localRotation());
  instance->setLocalScale(original.localScale());
  instance->gameObject().SetActive(true);
  return instance;
}

void SpawnPool::Despawn(const Ref<Transform>& instance, const Ref<Transform>& parent) {
  const auto use = std::ranges::find(m_Uses, instance, &Use::instance);
  if (!instance || use == m_Uses.end()) return;
  SubPool& pool = m_Pools.at(use->poolName);
  m_Uses.erase(use);

  instance->gameObject().SetActive(false);
  if (parent) instance->SetParent(parent, false);
  pool.idle.push_back(instance);
}

std::int64_t SpawnPool::UseOf(const Ref<Transform>& instance) const {
  const auto use = std::ranges::find(m_Uses, instance, &Use::instance);
  return instance && use != m_Uses.end() ? use->number : 0;
}

Ref<Transform> SpawnPool::CreateInstance(const SubPool& pool) {
  const Ref<GameObject> instance = Instantiate(pool.prefab->root(), transform());
  instance->SetActive(false);
  return instance->transform();
}

}  // namespace korvane::platform
