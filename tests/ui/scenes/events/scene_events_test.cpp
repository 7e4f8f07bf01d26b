/*
 * Loads two scenes in turn and checks that isSplash() still answers for the first, whose name was
 * current when first read.
 */
#include "korvane/ui/scenes/events/scene_events.h"

#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

using SceneEventsTest = EngineTest;

TEST_F(SceneEventsTest, TheSceneNameIsKeptFromItsFirstRead) {
  for (const char* file : {"Splash.scene", "Other.scene"}) {
    SceneManager::Load(static_cast<SceneAsset&>(*AddAsset(file, R"({"objects": []})")));
    EXPECT_TRUE(SceneEvents::isSplash());
  }
}

}  // namespace
}  // namespace korvane::test
