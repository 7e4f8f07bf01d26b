/*
 * Enters this folder's components in the framework's type registry with a single call. A new
 * component has to be added to the list to be registered here.
 */
#include "korvane/shell/environment/components.h"

#include "korvane/platform/core/type.h"
#include "korvane/shell/environment/card_screen_shot_tool.h"
#include "korvane/shell/environment/global_object_creator.h"
#include "korvane/shell/environment/init_performance_test.h"
#include "korvane/shell/environment/particle_triggers.h"

namespace korvane {

void RegisterEnvironmentComponents() {
  ComponentTypes::Register<CardScreenShotTool, GlobalObjectCreator, InitPerformanceTest, ParticleTriggers>();
}

}  // namespace korvane
