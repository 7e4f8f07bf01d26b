/*
 * Lends out pooled effect instances by name and takes them back, at once or after a delay. Both
 * public ways to spawn go through `Take`, which loads the template on first use, so a spawn
 * without an earlier preload waits for the load in the middle of a frame. The shared `s_FXPool`
 * must have been created by `InitializeAsync` before that. Materials go another way:
 * `TryLoadMaterial` keeps them in a map of its own and never touches the pool.
 */
#include "korvane/ui/effects/effect_factory.h"

#include "korvane/platform/content/content.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/media/particle_system.h"
#include "korvane/platform/media/video_player.h"
#include "korvane/util/common_utils.h"

namespace korvane {

Task<> EffectFactory::InitializeAsync() {
  // A preload that failed half-way is run again from the start.
  if (s_FXPool) co_return;
  const Ref<GameObject> object = GameObject::Create("FXPool");
  object->DontDestroyOnLoad();
  s_FXPool = object->AddComponent<SpawnPool>();
}

void EffectFactory::Preload(const std::string& effectName, int preloadCount) {
  if (!s_FXPool->HasPrefabPool(effectName))
    AddTemplate(effectName, Content::Load<Prefab>(effectName), preloadCount);
}

Task<> EffectFactory::PreloadAsync(std::string effectName, int preloadCount) {
  if (s_FXPool->HasPrefabPool(effectName)) co_return;
  AddTemplate(effectName, co_await Content::LoadAsync<Prefab>(effectName), preloadCount);
}

// Looks for the pool again although its callers did so before loading: while `PreloadAsync` waits,
// another call may have added the same effect. A null prefab adds nothing.
void EffectFactory::AddTemplate(const std::string& effectName, std::shared_ptr<Prefab> prefab,
                                int preloadCount) {
  if (prefab && !s_FXPool->HasPrefabPool(effectName))
    s_FXPool->CreatePrefabPool(std::move(prefab), preloadCount);
}

Ref<Transform> EffectFactory::Spawn(const std::string& effectName, Vector3 position, float autoDespawnDelay) {
  return Spawn(effectName, position, std::nullopt, autoDespawnDelay);
}

Ref<Transform> EffectFactory::Spawn(const std::string& effectName, Vector3 position,
                                    std::optional<Quaternion> rotation, float autoDespawnDelay) {
  const Ref<Transform> instance = Take(effectName, nullptr);
  if (!instance) return nullptr;
  // Without a rotation the instance stays turned the way `Take` returned it; a default of identity
  // here would undo that.
  if (rotation) instance->setRotation(*rotation);
  instance->setPosition(position);
  if (autoDespawnDelay > 0) Despawn(instance, autoDespawnDelay);
  return instance;
}

Ref<Transform> EffectFactory::Spawn(const std::string& effectName, Ref<Transform> parent,
                                    float autoDespawnDelay) {
  const Ref<Transform> instance = Take(effectName, parent);
  if (!instance) return nullptr;
  instance->setLocalPosition(Vector3(0));
  if (autoDespawnDelay > 0) DespawnLater(instance, autoDespawnDelay, s_FXPool->transform());
  return instance;
}

Ref<Transform> EffectFactory::Take(const std::string& effectName, const Ref<Transform>& parent) {
  if (effectName.empty()) return nullptr;
  Preload(effectName, 1);
  const Ref<Transform> instance = s_FXPool->Spawn(effectName, parent);
  // Runs at each spawn, not just when the template is loaded, because a reused instance has to
  // start its video again.
  CheckVideoPlayer(*instance);
  return instance;
}

void EffectFactory::CheckVideoPlayer(const Transform& effect) {
  const Ref<VideoPlayer> player = effect.GetComponent<VideoPlayer>();
  if (!player) return;
  player->playOnAwake = false;
  player->Prepare();
  player->Play();
}

void EffectFactory::Despawn(const Ref<Transform>& instance, float delay) {
  if (!instance) return;
  delay > 0 ? DespawnLater(instance, delay, nullptr) : s_FXPool->Despawn(instance);
}

// The use is read now, when the delay starts, and compared when it ends. An instance that was
// despawned early and spawned again has another use by then, so the old timer leaves it alone.
void EffectFactory::DespawnLater(const Ref<Transform>& instance, float delay, const Ref<Transform>& parent) {
  // By then the instance may be serving someone else.
  CommonUtils::DelaySecondDoAction(delay, [instance, parent, use = s_FXPool->UseOf(instance)] {
    if (instance && s_FXPool->UseOf(instance) == use) s_FXPool->Despawn(instance, parent);
  });
}

void EffectFactory::DespawnTrailingParticles(const Ref<Transform>& instance) {
  // The argument stops the particles before `Despawn` runs. A result of 0, as when no system has
  // trails, despawns the instance immediately.
  if (instance) Despawn(instance, DeactiveTrailingParticles(*instance));
}

float EffectFactory::DeactiveTrailingParticles(const Transform& particleRoot) {
  float wait = 0;
  for (const Ref<ParticleSystem>& system : particleRoot.GetComponentsInChildren<ParticleSystem>()) {
    if (!system->isEmitting()) continue;
    if (system->trails().enabled) {
      // Particles already in flight live on, so that their trails can fade; the other branch
      // removes them on the spot.
      system->Stop(ParticleSystem::StopBehavior::StopEmitting);
      if (system->startLifetime() > wait) wait = system->trails().lifetime;
    } else {
      system->Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    }
  }
  return wait;
}

std::shared_ptr<Material> EffectFactory::TryLoadMaterial(const std::string& materialName) {
  if (materialName.empty()) return nullptr;
  // Tests for the key and not for a material, so a stored null is a hit as well.
  if (const auto known = s_MaterialCache.find(materialName); known != s_MaterialCache.end())
    return known->second;

  std::shared_ptr<Material> material;
  try {
    material = Content::Load<Material>(materialName);
  } catch (...) {
    // A failed download is remembered too: trying again would hold up every later frame that asks.
    Log::Error("The material \"{}\" could not be loaded, and stays empty: {}", materialName,
               Errors::Message());
  }
  return s_MaterialCache[materialName] = material;
}

}  // namespace korvane
