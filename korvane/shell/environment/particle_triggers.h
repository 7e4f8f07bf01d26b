#pragma once

#include <vector>

#include "korvane/platform/media/particle_system.h"

namespace korvane {

/// Stops and straightens the particles of the system on its object as they enter a trigger volume.
class ParticleTriggers : public Component, public IParticleTriggerHandler {
 public:
  void OnParticleTrigger() override;

 private:
  void Start() override { ps = GetComponent<ParticleSystem>(); }

  Ref<ParticleSystem> ps;
  std::vector<Particle> particleList;
};

}  // namespace korvane
