/*
 * Copies the skeleton's current mesh into a new `MeshGraphic` for each ghost, fades it out and
 * destroys it. Nothing is pooled, and an object without a `RectTransform` leaves no ghosts.
 */
#include "korvane/ui/effects/ghost_trail_effect_spine.h"

#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/ui_tweens.h"
#include "korvane/ui/effects/mesh_graphic.h"

namespace korvane {

void GhostTrailEffectSpine::Init() {
  GhostTrailEffectBase::Init();
  m_IsUI = static_cast<bool>(GetComponent<RectTransform>());
  // Makes the next `Draw` look the renderer up again, in case it was replaced since the last
  // `Init`.
  if (m_IsUI) m_SkeletonGraphic = nullptr;
}

void GhostTrailEffectSpine::Draw() {
  if (!m_SkeletonGraphic) m_SkeletonGraphic = GetComponentInChildren<SkeletonGraphic>();
  if (!m_IsUI || !m_SkeletonGraphic) return;

  const Ref<GameObject> object = GameObject::CreateRect("MeshGraphic", transform().parent());
  // Taking the source's index moves the source one place on, so it is drawn over its ghost.
  object->transform().SetSiblingIndex(transform().siblingIndex());
  object->transform().setPosition(transform().position());

  MeshGraphic& ghost = *object->AddComponent<MeshGraphic>();
  // The mesh is copied because the skeleton goes on animating, and a ghost has to keep its pose.
  ghost.Render(std::make_shared<Mesh>(m_SkeletonGraphic->GetLastMesh()), m_SkeletonGraphic->mainTexture(),
               false);
  if (effectMaterial) {
    effectMaterial->SetColor(m_ShaderColorPrpoertyID, effectColor);
    ghost.setMaterial(effectMaterial);
  } else {
    ghost.setColor(effectColor);
  }
  UITweens::Fade(ghost, 0, fadeDuration).OnComplete({object.get(), &GameObject::Destroy});
}

}  // namespace korvane
