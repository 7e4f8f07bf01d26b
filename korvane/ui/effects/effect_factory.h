#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "korvane/platform/async/task.h"
#include "korvane/platform/media/spawn_pool.h"
#include "korvane/platform/render/material.h"

namespace korvane {

/// Spawns effects by content key from one pool that survives scene changes. An effect template's object must
/// be named after its key. Delays are in seconds of scaled time.
class EffectFactory {
 public:
  /// Creates the pool. Only the materials can be used before it; the rest throws `MissingObjectException`.
  static Task<> InitializeAsync();

  /// Loads the template, holding up the frame, and makes idle instances. An unknown key does nothing.
  static void Preload(const std::string& effectName, int preloadCount = 1);
  static Task<> PreloadAsync(std::string effectName, int preloadCount = 1);

  /// Null for an empty name; throws `ArgumentException` for one without a template. An `autoDespawnDelay`
  /// above 0 despawns the instance after that time, unless it has been despawned by then.
  static Ref<Transform> Spawn(const std::string& effectName, Vector3 position, float autoDespawnDelay = -1);
  static Ref<Transform> Spawn(const std::string& effectName, Vector3 position,
                              std::optional<Quaternion> rotation, float autoDespawnDelay = -1);
  /// The automatic despawn of this form moves the instance back under the pool.
  static Ref<Transform> Spawn(const std::string& effectName, Ref<Transform> parent,
                              float autoDespawnDelay = -1);

  /// Leaves the instance under its parent.
  static void Despawn(const Ref<Transform>& instance, float delay = 0);
  /// Stops the instance's particles, and despawns it once its trails have had time to fade.
  static void DespawnTrailingParticles(const Ref<Transform>& instance);
  /// Stops the emitting systems, clearing those without trails, and gives the time to wait for the others.
  static float DeactiveTrailingParticles(const Transform& particleRoot);

  /// Loads each key once, holding up the frame. Null, from then on too, for one that does not load: a
  /// failed download is logged, and not tried again.
  static std::shared_ptr<Material> TryLoadMaterial(const std::string& materialName);
  static std::shared_ptr<Material> UIGrayscale() { return TryLoadMaterial("UI-Grayscale"); }

 private:
  static void AddTemplate(const std::string& effectName, std::shared_ptr<Prefab> prefab, int preloadCount);
  static Ref<Transform> Take(const std::string& effectName, const Ref<Transform>& parent);
  static void DespawnLater(const Ref<Transform>& instance, float delay, const Ref<Transform>& parent);
  static void CheckVideoPlayer(const Transform& effect);

  static inline Ref<SpawnPool> s_FXPool;
  static inline std::map<std::string, std::shared_ptr<Material>> s_MaterialCache;
};

}  // namespace korvane
