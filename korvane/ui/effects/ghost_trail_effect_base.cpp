/*
 * Measures how far the object travels and asks the derived class for a ghost whenever the distance
 * is reached. `Init` starts the measuring and `Clear` stops it; a derived `Init` has to call this
 * one, or `Update` keeps returning early.
 */
#include "korvane/ui/effects/ghost_trail_effect_base.h"

#include "korvane/platform/core/type.h"

namespace korvane {

void GhostTrailEffectBase::Describe(Type<GhostTrailEffectBase>& type) {
  type.Field("effectMaterial", &GhostTrailEffectBase::effectMaterial)
      .Field("shaderColorPropertyName", &GhostTrailEffectBase::shaderColorPropertyName)
      .Field("effectColor", &GhostTrailEffectBase::effectColor)
      .Field("distanceThreshold", &GhostTrailEffectBase::distanceThreshold)
      .Field("fadeDuration", &GhostTrailEffectBase::fadeDuration)
      .Field("autoInit", &GhostTrailEffectBase::autoInit)
      .Method("Init", &GhostTrailEffectBase::Init)
      .Method("Clear", &GhostTrailEffectBase::Clear);
}

void GhostTrailEffectBase::Init() {
  // Starting from the present position keeps any movement made before `Init` out of the first
  // measurement.
  m_LastPosition = transform().position();
  m_MoveDistanceCounter = 0;
  m_HasInit = true;
}

void GhostTrailEffectBase::OnEnable() {
  if (autoInit && !m_HasInit) Init();
}

void GhostTrailEffectBase::Update() {
  if (!m_HasInit) return;
  m_MoveDistanceCounter += glm::distance(transform().position(), m_LastPosition);
  // Adds up the path, not the straight distance, and drops the surplus. With a threshold of 0.5
  // and steps of 0.2, the third frame reaches 0.6, draws one ghost and starts again from 0. A jump
  // of 3 units also leaves just one.
  if (m_MoveDistanceCounter >= distanceThreshold) {
    Draw();
    m_MoveDistanceCounter = 0;
  }
  m_LastPosition = transform().position();
}

}  // namespace korvane
