/*
 * Keeps a group's settings and tells whoever depends on them about a change. A canvas reads alpha
 * and raycast blocking anew whenever it places its graphics, so setAlpha notifies nobody.
 * Interactability also shapes the look of the selectables below, which are therefore refreshed,
 * while a change in blocking invalidates the hover state.
 */
#include "korvane/platform/ui/canvas_group.h"

#include <algorithm>
#include <utility>

#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/event_system.h"
#include "korvane/platform/ui/selectable.h"

namespace korvane::platform {

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
  type.Field("alpha", &CanvasGroup::m_Alpha)
      .Field("interactable", &CanvasGroup::m_Interactable)
      .Field("blocksRaycasts", &CanvasGroup::m_BlocksRaycasts)
      .Method("setAlpha", &CanvasGroup::setAlpha)
      .Method("setInteractable", &CanvasGroup::setInteractable);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const GameObject* each = &object; each; each = each->parent()) {
    const Ref<CanvasGroup> group = each->GetComponent<CanvasGroup>();
    // One refusing group is enough, however far up; a disabled one has no say.
    if (group && group->enabled() && !group->m_Interactable) return false;
  }
  return true;
}

void CanvasGroup::setAlpha(float alpha) { m_Alpha = std::clamp(alpha, 0.f, 1.f); }

void CanvasGroup::setInteractable(bool interactable) {
  if (std::exchange(m_Interactable, interactable) != interactable) RefreshControls();
}

void CanvasGroup::setBlocksRaycasts(bool blocks) {
  if (std::exchange(m_BlocksRaycasts, blocks) != blocks) EventSystem::InvalidateHover();
}

void CanvasGroup::OnEnable() {
  // Runs on disabling too. A setting at its default affects nothing below, so coming or going with
  // it needs no refresh.
  if (!m_Interactable) RefreshControls();
  if (!m_BlocksRaycasts) EventSystem::InvalidateHover();
}

void CanvasGroup::RefreshControls() const {
  for (const Ref<Selectable>& control : GetComponentsInChildren<Selectable>()) control->RefreshLook();
}

}  // namespace korvane::platform
