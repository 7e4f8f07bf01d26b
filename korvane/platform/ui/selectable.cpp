/*
 * Keeps the look of a control in step with its state. Pointer callbacks and setters change the
 * flags, then `RefreshLook` picks one state and `Show` applies it as a tint or a sprite, depending
 * on the transition. The selection itself is held by the event system and is asked for anew at
 * each refresh.
 */
#include "korvane/platform/ui/selectable.h"

#include <utility>

#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/canvas_group.h"
#include "korvane/platform/ui/event_system.h"
#include "korvane/platform/ui/image.h"
#include "korvane/platform/ui/ui_tweens.h"

namespace korvane::platform {

void ColorBlock::Describe(Type<ColorBlock>& type) {
  type.Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("selectedColor", &ColorBlock::selectedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("fadeDuration", &ColorBlock::fadeDuration);
}

void SpriteState::Describe(Type<SpriteState>& type) {
  type.Field("highlightedSprite", &SpriteState::highlightedSprite)
      .Field("pressedSprite", &SpriteState::pressedSprite)
      .Field("selectedSprite", &SpriteState::selectedSprite)
      .Field("disabledSprite", &SpriteState::disabledSprite);
}

void Selectable::Describe(Type<Selectable>& type) {
  type.Field("interactable", &Selectable::m_Interactable)
      .Field("targetGraphic", &Selectable::m_TargetGraphic)
      .Field("transition", &Selectable::m_Transition)
      .Field("colors", &Selectable::m_Colors)
      .Field("spriteState", &Selectable::m_SpriteState)
      .Method("setInteractable", &Selectable::setInteractable)
      .Method("Select", &Selectable::Select);
}

void Selectable::setInteractable(bool interactable) {
  // `std::exchange` returns the old value, so setting the same one again ends here.
  if (std::exchange(m_Interactable, interactable) == interactable) return;
  // A control that takes no input gives up the selection, but one held by another object is left
  // alone.
  if (!interactable && EventSystem::currentSelectedGameObject() == Ref(gameObject())) {
    EventSystem::SetSelectedGameObject(nullptr);
  }
  RefreshLook();
}

bool Selectable::IsInteractable() const {
  return m_Interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::setTargetGraphic(Ref<Graphic> graphic) {
  // The old graphic is reset first, while `Show` can still reach it; otherwise it would keep its
  // last tint or sprite.
  Show(kWhite, nullptr, false);
  m_TargetGraphic = graphic;
  RefreshLook(false);
}

void Selectable::setTransition(Transition transition) {
  // `Show` acts by the current transition, so the old kind must be undone before the new one is
  // stored.
  Show(kWhite, nullptr, false);
  m_Transition = transition;
  RefreshLook(false);
}

void Selectable::setSpriteState(SpriteState sprites) {
  m_SpriteState = std::move(sprites);
  RefreshLook(false);
}

void Selectable::Select() { EventSystem::SetSelectedGameObject(gameObject()); }

void Selectable::OnPointerEnter(const PointerEventData&) {
  // Recorded even while the control is not interactable, so the look is right if it becomes so
  // under the pointer.
  m_IsHovered = true;
  RefreshLook();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  m_IsHovered = false;
  RefreshLook();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  m_IsPressed = true;
  // Selecting comes before the refresh, which reads the selection.
  if (IsInteractable()) Select();
  RefreshLook();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  m_IsPressed = false;
  RefreshLook();
}

void Selectable::OnDisable() {
  m_IsHovered = m_IsPressed = false;
  if (EventSystem::currentSelectedGameObject() == Ref(gameObject()))
    EventSystem::SetSelectedGameObject(nullptr);
  // Called directly, because `RefreshLook` does nothing on a disabled component.
  Show(kWhite, nullptr, false);
}

// The first state that applies wins, in the order disabled, pressed, selected, highlighted,
// normal. A control that is both selected and hovered shows `selectedColor`.
void Selectable::RefreshLook(bool fade) {
  if (!isActiveAndEnabled()) return;
  if (!IsInteractable()) return Show(m_Colors.disabledColor, m_SpriteState.disabledSprite, fade);
  if (m_IsPressed) return Show(m_Colors.pressedColor, m_SpriteState.pressedSprite, fade);
  if (EventSystem::currentSelectedGameObject() == Ref(gameObject())) {
    return Show(m_Colors.selectedColor, m_SpriteState.selectedSprite, fade);
  }
  if (m_IsHovered) return Show(m_Colors.highlightedColor, m_SpriteState.highlightedSprite, fade);
  Show(m_Colors.normalColor, nullptr, fade);
}

void Selectable::Show(Color tint, const std::shared_ptr<Sprite>& sprite, bool fade) {
  const Ref<Graphic> graphic = targetGraphic();
  if (graphic && m_Transition == Transition::ColorTint) {
    // The running fade ends first, or two would write to the same graphic.
    m_Fade.Kill();
    m_Fade = UITweens::Tint(*graphic, tint, fade ? m_Colors.fadeDuration : 0);
  }
  // Only an image can swap sprites; under this transition any other graphic stays as it is.
  if (const Ref<Image> image = graphic.As<Image>(); image && m_Transition == Transition::SpriteSwap) {
    image->setOverrideSprite(sprite);
  }
}

}  // namespace korvane::platform
