#pragma once

#include <memory>
#include <vector>

#include "korvane/platform/ui/canvas_group.h"
#include "korvane/platform/ui/graphic.h"
#include "korvane/ui/effects/ghost_trail_effect_base.h"
#include "korvane/util/prefab_pool.h"

namespace korvane {

/// A ghost trail of the graphics on and below its object, as they were at `Init`. Its ghosts are pooled.
class GhostTrailEffectUI : public GhostTrailEffectBase {
 public:
  /// One ghost.
  class TrailObject : public Component {
   public:
    CanvasGroup& canvasGroup();
    const std::vector<Ref<Graphic>>& targetGraphics();

   private:
    std::vector<Ref<Graphic>> m_TargetGraphics;
  };

  void Init() override;
  /// Ghosts that are still fading finish first.
  void Clear() override;

 private:
  void Draw() override;
  void CreateTemplate();
  void ChooseMaterial();
  void CopyIntoTemplate(const Graphic& source);

  std::unique_ptr<PrefabPool<TrailObject>> m_TrailObjectPool;
  std::vector<Ref<Graphic>> m_TargetGraphics;
  Ref<Transform> m_ContainerTemplate;
  std::shared_ptr<Material> m_CurrentMaterial;
};

}  // namespace korvane
