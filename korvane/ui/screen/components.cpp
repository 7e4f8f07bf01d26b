#include "korvane/ui/screen/components.h"

#include "korvane/platform/core/type.h"
#include "korvane/ui/screen/raycast_filters.h"
#include "korvane/ui/screen/screen_fitters.h"

namespace korvane {

void RegisterScreenComponents() {
  ComponentTypes::Register<AspectRatioScaler, IgnoreTransparentRaycast, RectAspectRatioFitter,
                           RectRaycastFilter, SafeAreaFitter>();
}

}  // namespace korvane
