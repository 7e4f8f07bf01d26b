#include "korvane/ui/scenes/components.h"

#include "korvane/platform/core/type.h"
#include "korvane/ui/scenes/native_splash_optimizer.h"

namespace korvane {

void RegisterSceneComponents() { ComponentTypes::Register<NativeSplashOptimizer, SplashPlayer>(); }

}  // namespace korvane
