/*
 * These components work independently of each other, each on its own object or on the main camera.
 * Some act once, on waking or being enabled, and others in every frame; two of them only hold
 * values.
 */
#include "korvane/ui/widgets/scene_helpers.h"

#include <algorithm>

#include "korvane/platform/core/input.h"
#include "korvane/platform/core/time.h"
#include "korvane/platform/render/camera.h"
#include "korvane/platform/render/sprite_renderer.h"
#include "korvane/util/common_utils.h"

namespace korvane {

void BattleSceneParams::Describe(Type<BattleSceneParams>& type) {
  type.Field("shadowRotation", &BattleSceneParams::shadowRotation)
      .Field("shadowColor", &BattleSceneParams::shadowColor)
      .Field("shadowScale", &BattleSceneParams::shadowScale)
      .Field("light2DDarknessColor", &BattleSceneParams::light2DDarknessColor);
}

void CameraColorModifier::Describe(Type<CameraColorModifier>& type) {
  type.Field("color", &CameraColorModifier::color);
}

void CameraColorModifier::OnEnable() { Camera::main()->setBackgroundColor(color); }

void SortingOrderByY::Update() {
  constexpr float kOrdersAUnit = 10;
  // A lower object gets a higher order: y 1.26 gives -12 and y -1.26 gives 12. The cast cuts
  // towards zero, so heights between -0.1 and 0.1 share order 0.
  sortingOrder = -static_cast<int>(transform().position().y * kOrdersAUnit);
  GetComponent<SpriteRenderer>()->setSortingOrder(sortingOrder);
}

void MobileSpriteRendererMaterialReplacer::Describe(Type<MobileSpriteRendererMaterialReplacer>& type) {
  type.Field("sourceMaterials", &MobileSpriteRendererMaterialReplacer::m_SourceMaterials)
      .Field("targetMaterial", &MobileSpriteRendererMaterialReplacer::m_TargetMaterial);
}

void MobileSpriteRendererMaterialReplacer::Awake() {
  if (!CommonUtils::IsMobilePlatform()) return;
  for (const Ref<SpriteRenderer>& renderer : GetComponentsInChildren<SpriteRenderer>()) {
    // Materials are matched by identity, not by look. Since this runs once, renderers added later
    // keep theirs.
    if (std::ranges::count(m_SourceMaterials, renderer->sharedMaterial()) > 0)
      renderer->setSharedMaterial(m_TargetMaterial);
  }
}

void ScreenOrientationFixer::Describe(Type<ScreenOrientationFixer>& type) {
  type.Field("autoRotationDelay", &ScreenOrientationFixer::autoRotationDelay)
      .Field("accelerationThreshold", &ScreenOrientationFixer::accelerationThreshold);
}

void DungeonPlayerController::Update() {
  constexpr float kUnitsASecond = 4;
  // Opposite keys cancel out: D and A together give 1 - 1 = 0. W and D give (1, 1, 0), which is 4
  // units a second along each axis.
  const Vector3 way(Input::GetKey(KeyCode::D) - Input::GetKey(KeyCode::A),
                    Input::GetKey(KeyCode::W) - Input::GetKey(KeyCode::S), 0);
  if (way != Vector3(0))
    transform().setPosition(transform().position() + way * (kUnitsASecond * Time::deltaTime()));
}

}  // namespace korvane
