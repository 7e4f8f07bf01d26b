/*
 * Simulates particles in world space and builds their quads and ribbons as meshes. Each `Update`
 * first moves and ages the live particles, then emits new ones, and last tells the handlers if a
 * particle is inside a trigger volume. A handler can fetch copies with `GetTriggerParticles`,
 * change them and hand them back through `SetTriggerParticles`, which matches them by id. That
 * match needs `m_Particles` to stay sorted by id, so particles are only appended or erased, never
 * reordered.
 */
#include "korvane/platform/media/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "korvane/platform/core/random.h"
#include "korvane/platform/core/time.h"
#include "korvane/platform/core/type.h"

namespace korvane::platform {
namespace {

/// The limit is all that keeps a burst from filling the memory, so it has a limit of its own.
constexpr int kMostParticles = 10'000;

Vector2 Turn(Vector2 vector, float degrees) { return FromEulerAngles({0, 0, degrees}) * Vector3(vector, 0); }

Color Blend(Color from, Color to, float share) {
  return {std::lerp(from.r, to.r, share), std::lerp(from.g, to.g, share), std::lerp(from.b, to.b, share),
          std::lerp(from.a, to.a, share)};
}

}  // namespace

void TriggerVolume::Describe(Type<TriggerVolume>& type) { type.Field("size", &TriggerVolume::m_Size); }

bool TriggerVolume::Contains(Vector2 worldPoint) const {
  // The point is taken into the object's own space, so the rectangle turns and scales with the
  // object. A size of 1 reaches from -0.5 to 0.5 there.
  return Rect::FromMinMax(-m_Size / 2.f, m_Size / 2.f)
      .Contains(transform().InverseTransformPoint({worldPoint, 0}));
}

void ParticleSystem::Trails::Describe(Type<Trails>& type) {
  type.Field("enabled", &Trails::enabled)
      .Field("lifetime", &Trails::lifetime)
      .Field("width", &Trails::width)
      .Field("color", &Trails::color);
}

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
  type.Base<Renderer>()
      .Field("playOnAwake", &ParticleSystem::m_PlayOnAwake)
      .Field("duration", &ParticleSystem::m_Duration)
      .Field("loop", &ParticleSystem::m_Loop)
      .Field("rateOverTime", &ParticleSystem::m_RateOverTime)
      .Field("burst", &ParticleSystem::m_Burst)
      .Field("maxParticles", &ParticleSystem::m_MaxParticles, 0, kMostParticles)
      .Field("startLifetime", &ParticleSystem::m_StartLifetime)
      .Field("startVelocity", &ParticleSystem::m_StartVelocity)
      .Field("spread", &ParticleSystem::m_Spread)
      .Field("startRotation", &ParticleSystem::m_StartRotation)
      .Field("startSize", &ParticleSystem::m_StartSize)
      .Field("startColor", &ParticleSystem::m_StartColor)
      .Field("endColor", &ParticleSystem::m_EndColor)
      .Field("gravity", &ParticleSystem::m_Gravity)
      .Field("sprite", &ParticleSystem::m_Sprite)
      .Field("trails", &ParticleSystem::m_Trails)
      .Field("triggers", &ParticleSystem::m_Triggers)
      .Method("Play", &ParticleSystem::Play);
}

void ParticleSystem::Play() {
  m_IsEmitting = m_IsBurstDue = true;
  // Particles from an earlier run stay alive; only the clock and the unpaid share of a particle
  // begin anew.
  m_Time = m_Owed = 0;
}

void ParticleSystem::Stop(StopBehavior behavior) {
  m_IsEmitting = false;
  // Without the clearing, live particles still move and age out in `Update`.
  if (behavior == StopBehavior::StopEmittingAndClear) m_Particles.clear();
}

void ParticleSystem::GetTriggerParticles(std::vector<Particle>& particles) const {
  particles.clear();
  for (const Particle& particle : m_Particles) {
    if (IsInsideTrigger(particle)) particles.push_back(particle);
  }
}

void ParticleSystem::SetTriggerParticles(const std::vector<Particle>& particles) {
  for (const Particle& copy : particles) {
    // A copy whose particle has died since finds no equal id and is dropped.
    const auto live = std::ranges::lower_bound(m_Particles, copy.id, {}, &Particle::id);
    // Only the `Particle` part is overwritten, so the live particle keeps its trail.
    if (live != m_Particles.end() && live->id == copy.id) static_cast<Particle&>(*live) = copy;
  }
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (m_PlayOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  Stop(StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
  // Moving comes before emitting, so a new particle is not moved or aged in the update that
  // creates it.
  Move(Time::deltaTime());
  if (m_IsEmitting) {
    // Fractions of a particle carry over between frames. At a rate of 10 and frames of 0.016
    // seconds, 0.16 is added each time; the seventh frame reaches 1.12, emits one and keeps 0.12.
    // The upper bound keeps the cast to `int` in range.
    m_Owed = std::clamp(m_Owed + m_RateOverTime * Time::deltaTime(), 0.f, 1e6f);
    Emit(static_cast<int>(m_Owed));
    m_Owed -= std::floor(m_Owed);
    // The flag is cleared as it is read, so a burst comes once per beginning.
    if (std::exchange(m_IsBurstDue, false)) Emit(m_Burst);

    m_Time += Time::deltaTime();
    if (m_Time >= m_Duration) {
      m_Time = 0;
      // With `m_Loop`, emitting goes on and the next update brings a new burst; without it, both
      // flags go down and the live particles play out.
      m_IsEmitting = m_IsBurstDue = m_Loop;
    }
  }

  // However many particles are inside, each handler is called once per update and asks for the
  // particles itself.
  if (std::ranges::none_of(m_Particles, [this](const Particle& each) { return IsInsideTrigger(each); }))
    return;
  for (const auto& handler : gameObject().GetComponents<IParticleTriggerHandler>()) {
    if (handler) handler->OnParticleTrigger();
  }
}

void ParticleSystem::Move(float seconds) {
  const Vector2 pull = m_Gravity * transform().lossyScale().x * seconds;
  for (Live& particle : m_Particles) {
    particle.age += seconds;
    particle.position += particle.velocity * seconds;
    particle.velocity += pull;
    // A step of no time would only add a second point at the same place and age.
    if (!m_Trails.enabled || seconds == 0) continue;

    // Points are stamped with the particle's age, so the difference of the two ages is how long a
    // point has existed. At age 0.5 with a trail lifetime of 0.3, points stamped before 0.2 go.
    particle.trail.push_back({particle.position, particle.age});
    std::erase_if(particle.trail,
                  [&](const TrailPoint& point) { return particle.age - point.age > m_Trails.lifetime; });
  }
  std::erase_if(m_Particles, [this](const Particle& particle) { return particle.age >= m_StartLifetime; });
}

void ParticleSystem::Emit(int count) {
  // What does not fit under the limit is dropped rather than saved up, as `Update` takes the whole
  // part off `m_Owed` regardless.
  for (; count > 0 && particleCount() < m_MaxParticles; --count) {
    // A spread of 30 turns the velocity by between -15 and 15 degrees.
    const Vector2 velocity = Turn(m_StartVelocity, Random::Range(-m_Spread / 2, m_Spread / 2));
    // The 0 as fourth part of the velocity lets the object's rotation and scale act on it but not
    // its position. Ids rise and are not reused, so appending keeps the order.
    m_Particles.push_back({{
        .id = ++m_EmittedCount,
        .position = transform().position(),
        .velocity = transform().localToWorld() * Vector4(velocity, 0, 0),
        .rotation = Random::Range(m_StartRotation[0], m_StartRotation[1]),
    }});
  }
}

bool ParticleSystem::IsInsideTrigger(const Particle& particle) const {
  return std::ranges::any_of(m_Triggers, [&](const Ref<TriggerVolume>& volume) {
    return volume && volume->isActiveAndEnabled() && volume->Contains(particle.position);
  });
}

void ParticleSystem::Draw(DrawList& list) {
  const float unit = transform().lossyScale().x;
  const Vector2 half(m_StartSize * unit / 2);
  Mesh ribbons;
  Mesh heads;
  for (const Live& particle : m_Particles) {
    // A lifetime of 0 takes the end colour straight away instead of dividing by zero.
    const Color color =
        Blend(m_StartColor, m_EndColor, m_StartLifetime > 0 ? particle.age / m_StartLifetime : 1);
    AddTrail(particle, unit, color.a, ribbons);
    heads.AddRect(Rect::FromMinMax(-half, half), color, m_Sprite ? m_Sprite->uv() : Mesh::kWholeTexture);
    // The rectangle was added around the origin, so each corner is turned about the particle's
    // centre first and moved into place after that.
    for (Vertex& corner : std::span(heads.vertices).last(4)) {
      corner.position = particle.position + Turn(corner.position, particle.rotation);
    }
  }

  // The vertices are already in world coordinates; the object's full matrix would place them
  // twice, so only its depth is passed on.
  Matrix depth(1);
  depth[3].z = transform().position().z;
  list.Add(ribbons, depth, {.material = sharedMaterial().get()});
  list.Add(heads, depth,
           {.texture = m_Sprite ? m_Sprite->texture() : nullptr, .material = sharedMaterial().get()});
}

void ParticleSystem::AddTrail(const Live& particle, float unit, float alpha, Mesh& mesh) const {
  for (std::size_t i = 1; i < particle.trail.size(); ++i) {
    const TrailPoint& from = particle.trail[i - 1];
    const TrailPoint& to = particle.trail[i];
    // Two points in one place have no direction, and normalizing a zero vector would put invalid
    // numbers into the mesh.
    if (from.position == to.position) continue;

    // The ribbon narrows and fades towards its tail.
    const Vector2 across =
        Turn(glm::normalize(to.position - from.position), 90) * (m_Trails.width * unit / 2);
    const auto edge = [&](const TrailPoint& point, float side) {
      // Runs from 1 at the particle down to 0 at the end of the trail's lifetime. A point 0.15
      // seconds old with a lifetime of 0.3 gets 0.5, hence half the width and half the alpha.
      const float freshness = 1 - (particle.age - point.age) / m_Trails.lifetime;
      return Vertex{point.position + across * (side * freshness),
                    m_Trails.color * kWhite.WithAlpha(alpha * freshness)};
    };
    mesh.AddQuad({edge(from, 1), edge(to, 1), edge(to, -1), edge(from, -1)});
  }
}

}  // namespace korvane::platform
