/*
 * Registers the widget components with the platform in one call, grouped by what they serve. Each
 * class is passed as a template argument, so a new component needs its header included above as
 * well as its name in a group. The components that follow the language are registered separately,
 * by RegisterSettingsComponents.
 */
#include "korvane/ui/widgets/components.h"

#include "korvane/platform/core/type.h"
#include "korvane/ui/widgets/blur_background.h"
#include "korvane/ui/widgets/click_actions.h"
#include "korvane/ui/widgets/dropdown_auto_scroller.h"
#include "korvane/ui/widgets/input_field_helpers.h"
#include "korvane/ui/widgets/label_helpers.h"
#include "korvane/ui/widgets/long_pressed_event_trigger.h"
#include "korvane/ui/widgets/prefab_spawner.h"
#include "korvane/ui/widgets/scene_helpers.h"
#include "korvane/ui/widgets/scroll_snap_helpers.h"
#include "korvane/ui/widgets/scrollable_arrow_controller.h"
#include "korvane/ui/widgets/selectable_modifier.h"
#include "korvane/ui/widgets/small_panels.h"
#include "korvane/ui/widgets/switch.h"
#include "korvane/ui/widgets/tab_switcher.h"
#include "korvane/ui/widgets/ui_connector.h"
#include "korvane/ui/widgets/ui_item.h"

namespace korvane {

// OnClickBehaviour is absent because it is abstract and no object can carry it; ShowPanelOnClick,
// which derives from it, is listed instead. TMPInputFieldForSteamDeck is listed although its class
// is empty.
void RegisterWidgetComponents() {
  // Behaviours of controls.
  ComponentTypes::Register<DropdownAutoScroller, LongPressedEventTrigger, ReverseToggleEvent,
                           SelectableModifier, Switch, TabSwitcher, TMPInputFieldAutoFocus,
                           TMPInputFieldBytesLimit, TMPInputFieldForSteamDeck, TMPInputFieldSwitcher>();
  // Clicks, items and labels.
  ComponentTypes::Register<AutoTyper, DynamicFontReplacer, LockableUIItem, OpenURLOnClickTMPLink, RedDot,
                           ShowPanelOnClick, ShowPanelOnClickTMPLink, UIItem>();
  // Lists and pages.
  ComponentTypes::Register<PrefabSpawner, ScrollableArrowController, ScrollSnapAutoPager,
                           ScrollSnapPagination>();
  // Panels and what decorates them.
  ComponentTypes::Register<AgreementPanel, BlurBackground, DebugPanel, UIConnector,
                           UserInfoProtectHintPanel>();
  // Scenes.
  ComponentTypes::Register<BattleSceneParams, CameraColorModifier, DungeonPlayerController,
                           MobileSpriteRendererMaterialReplacer, ScreenOrientationFixer, SortingOrderByY>();
}

}  // namespace korvane
