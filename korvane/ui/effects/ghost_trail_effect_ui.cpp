/*
 * Builds an inactive template holding copies of the object's graphics, then spawns pooled ghosts
 * from it as the object moves. `Init` does the expensive copying once; `Draw` only lines a ghost
 * up with the live graphics and fades it. Graphics added or restyled later show in the trail after
 * another `Init`.
 */
#include "korvane/ui/effects/ghost_trail_effect_ui.h"

#include "korvane/platform/ui/ui_tweens.h"
#include "korvane/util/game_object_extensions.h"

namespace korvane {

CanvasGroup& GhostTrailEffectUI::TrailObject::canvasGroup() {
  return *GameObjectExtensions::CheckComponent<CanvasGroup>(gameObject());
}

const std::vector<Ref<Graphic>>& GhostTrailEffectUI::TrailObject::targetGraphics() {
  // Searched on first use and then kept, so a ghost that comes back from the pool skips the
  // search.
  if (m_TargetGraphics.empty()) m_TargetGraphics = GetComponentsInChildren<Graphic>();
  return m_TargetGraphics;
}

void GhostTrailEffectUI::Init() {
  Clear();
  if (!m_ContainerTemplate) CreateTemplate();
  // Collected before any copy is made, since the template hangs below this same object.
  m_TargetGraphics = GetComponentsInChildren<Graphic>();
  ChooseMaterial();
  for (const Ref<Graphic>& source : m_TargetGraphics) CopyIntoTemplate(*source);
  GhostTrailEffectBase::Init();
}

void GhostTrailEffectUI::CreateTemplate() {
  const Ref<GameObject> object = GameObject::Create(name() + "-GhostTrail", transform());
  object->SetActive(false);
  m_ContainerTemplate = object->transform();
  m_TrailObjectPool =
      std::make_unique<PrefabPool<TrailObject>>(object->AddComponent<TrailObject>(), transform());
}

void GhostTrailEffectUI::ChooseMaterial() {
  if (effectMaterial && effectMaterial->HasProperty(m_ShaderColorPrpoertyID) &&
      effectMaterial->GetColor(m_ShaderColorPrpoertyID) != effectColor) {
    // The colour goes to a clone, so that `effectMaterial` itself and whatever else uses it stay
    // as they are.
    m_CurrentMaterial = effectMaterial->Clone();
    m_CurrentMaterial->SetColor(m_ShaderColorPrpoertyID, effectColor);
  }
  if (!m_CurrentMaterial) m_CurrentMaterial = effectMaterial;
}

void GhostTrailEffectUI::CopyIntoTemplate(const Graphic& source) {
  const bool isOwn = &source.gameObject() == &gameObject();
  const Ref<Graphic> copy = Instantiate(source, m_ContainerTemplate, /*worldPositionStays=*/!isOwn);
  // The template has no rectangle for a stretched copy to take its size from.
  copy->rectTransform().SetSize(source.rectTransform().rect().size());
  if (isOwn) {
    // Copying the object itself brings along everything below it, the template included. The
    // graphics among those children get copies of their own, so only the bare object is kept.
    TransformExtensions::RemoveChildren(copy->transform());
    const Ref<GhostTrailEffectUI> twin = copy->GetComponent<GhostTrailEffectUI>();
    twin->autoInit = false;  // It lasts until the frame ends, and must leave no trail of its own.
    twin->Destroy();
  }
  if (m_CurrentMaterial) copy->setMaterial(m_CurrentMaterial);
}

void GhostTrailEffectUI::Draw() {
  const Ref<TrailObject> ghost = m_TrailObjectPool->Spawn(transform().parent());
  ghost->transform().SetSiblingIndex(transform().siblingIndex());

  const std::vector<Ref<Graphic>>& copies = ghost->targetGraphics();
  // Pairs the graphics by index up to the end of the shorter list, and skips a pair when either
  // side has been destroyed.
  for (std::size_t i = 0; i < std::min(m_TargetGraphics.size(), copies.size()); ++i) {
    if (!m_TargetGraphics[i] || !copies[i]) continue;
    copies[i]->transform().setPosition(m_TargetGraphics[i]->transform().position());
    copies[i]->transform().setRotation(m_TargetGraphics[i]->transform().rotation());
  }

  // Starts from 1 because a reused ghost ended its last fade at 0. The ghost sits beside this
  // object, not below it, and can outlive it; with no pool left to return to, it is then
  // destroyed.
  UITweens::Fade(ghost->canvasGroup(), 0, fadeDuration).From(1.f).OnComplete([self = Ref(this), ghost] {
    self ? self->m_TrailObjectPool->Despawn(ghost) : ghost->gameObject().Destroy();
  });
}

void GhostTrailEffectUI::Clear() {
  GhostTrailEffectBase::Clear();
  TransformExtensions::RemoveChildren(m_ContainerTemplate);
  // There is no pool yet when the first `Init` calls this. Later, the idle ghosts must go because
  // they were made from the old template.
  if (m_TrailObjectPool) m_TrailObjectPool->Clear();
}

}  // namespace korvane
