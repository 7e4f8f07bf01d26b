/*
 * Registers the components that follow the chosen language with the platform, through one plain
 * call.
 */
#include "korvane/ui/settings/components.h"

#include "korvane/platform/core/type.h"
#include "korvane/ui/settings/l10n_components.h"

namespace korvane {

void RegisterSettingsComponents() {
  ComponentTypes::Register<L10NActivator, L10NImage, L10NSelectableSpriteSwap, L10NTmpSpaceOptions>();
}

}  // namespace korvane
