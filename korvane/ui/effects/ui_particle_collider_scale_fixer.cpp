/*
 * Detaches the listed transforms when the component wakes and destroys their objects with it,
 * since a detached object no longer goes down with its old parent.
 */
#include "korvane/ui/effects/ui_particle_collider_scale_fixer.h"

#include "korvane/platform/core/type.h"

namespace korvane {

void UIParticleColliderScaleFixer::Describe(Type<UIParticleColliderScaleFixer>& type) {
  type.Field("colliders", &UIParticleColliderScaleFixer::m_Colliders);
}

void UIParticleColliderScaleFixer::Awake() {
  for (const Ref<Transform>& collider : m_Colliders) {
    collider->SetParent(nullptr);
    // Comes after the detach: with no parent, a local scale of 1 is the world scale too.
    collider->setLocalScale(Vector3(1));
  }
}

void UIParticleColliderScaleFixer::OnDestroy() {
  for (const Ref<Transform>& collider : m_Colliders) {
    if (collider) collider->gameObject().Destroy();
  }
}

}  // namespace korvane
