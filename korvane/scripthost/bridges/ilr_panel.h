#pragma once

#include "korvane/scripthost/bridges/ilr_component_bridge.h"
#include "korvane/ui/panels/ui_panel_base.h"

namespace korvane {

/// Binds the script class of a panel. The errors of its three methods are swallowed.
class ILRPanelBridge : public ILRComponentBridge {
 public:
  void OnShow() const { InvokeMethod(m_OnShow); }
  void OnHide() const { InvokeMethod(m_OnHide); }
  void OnRefresh() const { InvokeMethod(m_OnRefresh); }

 private:
  void OnInit() override;

  const ScriptMethod* m_OnShow = nullptr;
  const ScriptMethod* m_OnHide = nullptr;
  const ScriptMethod* m_OnRefresh = nullptr;
};

/// A panel whose behaviour is a script's. It needs an `ILRPanelBridge` on its object.
class ILRPanel : public UIPanelBase {
 private:
  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnRefresh() override { m_ILRPanelBridge->OnRefresh(); }

  Ref<ILRPanelBridge> m_ILRPanelBridge;
};

/// Binds the script class of a sub panel. The errors of its two methods are swallowed.
class ILRSubPanelBridge : public ILRComponentBridge {
 public:
  void OnShow() const { InvokeMethod(m_OnShow); }
  void OnHide() const { InvokeMethod(m_OnHide); }

 private:
  void OnInit() override;

  const ScriptMethod* m_OnShow = nullptr;
  const ScriptMethod* m_OnHide = nullptr;
};

/// A sub panel whose behaviour is a script's. It needs an `ILRSubPanelBridge` on its object.
class ILRSubPanel : public UISubPanelBase {
 private:
  // The bridge is looked up each time: a sub panel can be hidden before it has ever been created.
  void OnShow() override { GetComponent<ILRSubPanelBridge>()->OnShow(); }
  void OnHide() override { GetComponent<ILRSubPanelBridge>()->OnHide(); }
};

}  // namespace korvane
