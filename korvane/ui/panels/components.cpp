/*
 * Registers the panels' component types together and, in a call for each, the two animator state
 * behaviours that report the end of a show or hide.
 */
#include "korvane/ui/panels/components.h"

#include "korvane/platform/core/type.h"
#include "korvane/ui/panels/ui_ended_behaviours.h"
#include "korvane/ui/panels/ui_loader.h"
#include "korvane/ui/panels/ui_manager.h"

namespace korvane {

void RegisterPanelComponents() {
  ComponentTypes::Register<UILoader, UIManager, UIPanelBase, UISubPanelBase>();
  StateBehaviour::Register<UIShowEndedBehaviour>();
  StateBehaviour::Register<UIHideEndedBehaviour>();
}

}  // namespace korvane
