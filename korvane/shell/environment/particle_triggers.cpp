/*
 * Zeroes the velocity and rotation of the triggered particles.
 */
#include "korvane/shell/environment/particle_triggers.h"

namespace korvane {

void ParticleTriggers::OnParticleTrigger() {
  if (!ps) ps = GetComponent<ParticleSystem>();
  ps->GetTriggerParticles(particleList);
  for (Particle& particle : particleList) {
    particle.velocity = {0, 0};
    particle.rotation = 0;
  }
  // The list holds copies, so the changes must be written back.
  ps->SetTriggerParticles(particleList);
}

}  // namespace korvane
