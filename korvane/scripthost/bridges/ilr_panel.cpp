/*
 * Looks up the optional script methods of panels and sub panels, and forwards a panel's callbacks
 * after the base class has run; OnAwake must come first, as it fetches the bridge.
 */
#include "korvane/scripthost/bridges/ilr_panel.h"

namespace korvane {

void ILRPanelBridge::OnInit() {
  m_OnShow = FindMethod("OnShow");
  m_OnHide = FindMethod("OnHide");
  m_OnRefresh = FindMethod("OnRefresh");
}

void ILRPanel::OnAwake() {
  UIPanelBase::OnAwake();
  m_ILRPanelBridge = GetComponent<ILRPanelBridge>();
}

void ILRPanel::OnShow() {
  UIPanelBase::OnShow();
  m_ILRPanelBridge->OnShow();
}

void ILRPanel::OnHide() {
  UIPanelBase::OnHide();
  m_ILRPanelBridge->OnHide();
}

void ILRSubPanelBridge::OnInit() {
  m_OnShow = FindMethod("OnShow");
  m_OnHide = FindMethod("OnHide");
}

}  // namespace korvane
