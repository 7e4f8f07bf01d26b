#pragma once

#include "korvane/platform/media/skeleton_graphic.h"
#include "korvane/ui/effects/ghost_trail_effect_base.h"

namespace korvane {

/// A ghost trail of the UI skeleton on or below its object. Each ghost keeps the pose of its moment.
class GhostTrailEffectSpine : public GhostTrailEffectBase {
 public:
  void Init() override;

 private:
  void Draw() override;

  bool m_IsUI = false;
  Ref<SkeletonGraphic> m_SkeletonGraphic;
};

}  // namespace korvane
