#pragma once

#include <deque>
#include <vector>

#include "korvane/platform/render/renderer.h"
#include "korvane/platform/render/sprite.h"

namespace korvane::platform {

/// Particles live in the world: they stay behind when their system moves.
struct Particle {
  /// Tells the system which of its particles a copy stands for.
  std::int64_t id = 0;
  Vector2 position;
  Vector2 velocity;
  /// In degrees.
  float rotation = 0;
  float age = 0;
};

/// A rectangle around its object's position that particle systems can watch.
class TriggerVolume : public Component {
 public:
  static void Describe(Type<TriggerVolume>& type);

  bool Contains(Vector2 worldPoint) const;

 private:
  Vector2 m_Size{1};
};

/// For a component on a particle system's object.
class IParticleTriggerHandler {
 public:
  virtual ~IParticleTriggerHandler() = default;

  /// Called in each frame in which a particle is inside one of the system's trigger volumes.
  virtual void OnParticleTrigger() = 0;
};

/// Emits, moves and draws 2D particles, on scaled time. Lengths and speeds are in its object's units.
/// Disabling it stops and clears it.
class ParticleSystem : public Renderer {
 public:
  enum class StopBehavior { StopEmittingAndClear, StopEmitting };

  /// A ribbon behind each particle.
  struct Trails {
    static void Describe(Type<Trails>& type);

    bool enabled = false;
    /// Seconds for which a point of the ribbon stays.
    float lifetime = 0.3f;
    float width = 0.05f;
    Color color;
  };

  static void Describe(Type<ParticleSystem>& type);

  /// Starts emitting from the beginning.
  void Play();
  /// Of this system only, not of those below it.
  void Stop(StopBehavior behavior = StopBehavior::StopEmitting);

  bool isEmitting() const { return m_IsEmitting; }
  int particleCount() const { return static_cast<int>(m_Particles.size()); }
  float startLifetime() const { return m_StartLifetime; }
  const Trails& trails() const { return m_Trails; }

  /// Fills `particles` with copies of those that are inside a trigger volume.
  void GetTriggerParticles(std::vector<Particle>& particles) const;
  /// Writes such copies back.
  void SetTriggerParticles(const std::vector<Particle>& particles);

  void Draw(DrawList& list) override;

 private:
  struct TrailPoint {
    Vector2 position;
    float age = 0;
  };

  struct Live : Particle {
    /// From the oldest point to the newest.
    std::deque<TrailPoint> trail;
  };

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Move(float seconds);
  void Emit(int count);
  bool IsInsideTrigger(const Particle& particle) const;
  void AddTrail(const Live& particle, float unit, float alpha, Mesh& mesh) const;

  bool m_PlayOnAwake = true;
  /// Seconds of emitting; with `m_Loop` it then begins again.
  float m_Duration = 1;
  bool m_Loop = true;
  float m_RateOverTime = 10;
  /// Emitted all at once at each beginning.
  int m_Burst = 0;
  int m_MaxParticles = 1000;
  float m_StartLifetime = 1;
  Vector2 m_StartVelocity{0, 1};
  /// The angle within which start velocities are scattered.
  float m_Spread = 0;
  /// The least and the most.
  Vector2 m_StartRotation{0};
  float m_StartSize = 0.2f;
  Color m_StartColor;
  Color m_EndColor = kWhite.WithAlpha(0);
  Vector2 m_Gravity{0};
  std::shared_ptr<Sprite> m_Sprite;
  Trails m_Trails;
  std::vector<Ref<TriggerVolume>> m_Triggers;

  /// In the order of their ids.
  std::vector<Live> m_Particles;
  std::int64_t m_EmittedCount = 0;
  bool m_IsEmitting = false;
  /// The burst waits for the first update, by when a pool has put the object in its place.
  bool m_IsBurstDue = false;
  float m_Time = 0;
  float m_Owed = 0;
};

}  // namespace korvane::platform
