/*
 * Shows and hides a part of a panel by activating its object, animated or not. `OnShow` is not
 * called by `Show` itself but follows from the activation, through `Start` or `OnEnable`.
 */
#include "korvane/ui/panels/ui_sub_panel_base.h"

#include "korvane/platform/core/type.h"
#include "korvane/ui/panels/ui_panel_extension.h"

namespace korvane {

void UISubPanelBase::Describe(Type<UISubPanelBase>& type) {
  type.Field("useAnimation", &UISubPanelBase::useAnimation)
      .Field("autoPopUpToTop", &UISubPanelBase::autoPopUpToTop)
      .Method("Show", &UISubPanelBase::Show)
      .Method("Hide", &UISubPanelBase::Hide)
      .Method("ToggleDisplay", &UISubPanelBase::ToggleDisplay);
}

void UISubPanelBase::Show() {
  // An object that is active already would get no `OnEnable`, and so no `OnShow`, without being
  // switched off first.
  gameObject().SetActive(false);
  useAnimation ? UIPanelExtension::Show(gameObject()) : gameObject().SetActive(true);
  if (autoPopUpToTop) transform().SetAsLastSibling();
}

void UISubPanelBase::Hide() {
  useAnimation ? UIPanelExtension::Hide(gameObject()) : gameObject().SetActive(false);
  OnHide();
}

Ref<UIPanelBase> UISubPanelBase::parent() {
  if (!m_Parent) m_Parent = GetComponentInParent<UIPanelBase>();
  return m_Parent;
}

void UISubPanelBase::Start() {
  OnShow();
  m_IsInit = true;
}

void UISubPanelBase::OnEnable() {
  // The first activation comes before `Start`, which calls `OnShow` itself; the flag keeps that
  // show from counting twice.
  if (m_IsInit) OnShow();
}

}  // namespace korvane
