#pragma once

#include <vector>

#include "korvane/platform/core/transform.h"

namespace korvane {

/// Takes particle colliders out of a scaled interface, so that they keep their true size, and destroys them
/// when it is destroyed itself.
class UIParticleColliderScaleFixer : public Component {
 public:
  static void Describe(Type<UIParticleColliderScaleFixer>& type);

 private:
  void Awake() override;
  void OnDestroy() override;

  std::vector<Ref<Transform>> m_Colliders;
};

}  // namespace korvane
