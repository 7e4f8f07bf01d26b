/*
 * Checks settings and services that hold for the whole application: developer settings from a JSON
 * file, global objects made by a scene, the switches for server and sleep, and the logging of
 * achievement reports. A test that needs developer settings writes the file before its first read,
 * because later changes to the file go unseen.
 */
#include "korvane/platform/core/files.h"
#include "korvane/shell/environment/components.h"
#include "korvane/shell/environment/developer_config_manager.h"
#include "korvane/shell/environment/global_define.h"
#include "korvane/shell/environment/system_utils.h"
#include "korvane/shell/environment/tap_tap_achievement_callback.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

using EnvironmentTest = EngineTest;

TEST_F(EnvironmentTest, DeveloperSettingsConvertWhatTheyCanAndAreReadOnce) {
  Files::Write(app.dataFolder / "developer.json",
               R"({"rate": 60, "quoted": "60", "flag": "True", "list": [1], "word": "fast", "huge": 1e12})");
  // A number in quotes still converts, while a list, a word and 1e12, which is beyond an int, all
  // give 0 without an error. "Rate" also gives 0, since keys are case-sensitive.
  for (const auto& [key, value] : std::map<std::string, int>{
           {"rate", 60}, {"quoted", 60}, {"list", 0}, {"word", 0}, {"huge", 0}, {"Rate", 0}}) {
    EXPECT_EQ(DeveloperConfigManager::GetValue<int>(key), value) << key;
  }
  Files::Write(app.dataFolder / "developer.json", "{}");
  // The file is empty by now, so true can only come from the first reading.
  EXPECT_TRUE(DeveloperConfigManager::GetValue<bool>("flag"));
  EXPECT_FALSE(DeveloperConfigManager::GetValue<bool>("word"));
}

TEST_F(EnvironmentTest, MalformedDeveloperSettingsCountAsMissing) {
  Files::Write(app.dataFolder / "developer.json", R"({"rate": 60)");
  EXPECT_EQ(DeveloperConfigManager::GetValue<int>("rate"), 0);
}

TEST_F(EnvironmentTest, GlobalObjectsAreMadeOnceAndSurviveSceneChanges) {
  RegisterEnvironmentComponents();
  AddAsset("Root.prefab", "{}");
  const auto scene =
      std::static_pointer_cast<SceneAsset>(AddAsset("Splash.scene", R"({"objects": [{"name": "Boot",
    "components": [{"type": "GlobalObjectCreator", "globalObjectPrefabs": [{"asset": "Root"}]}]}]})"));
  SceneManager::Load(*scene);
  const auto root = SceneManager::Find("[Root]");
  const int objects = GameObject::liveCount();

  // The scene's creator runs a second time but must find its object already there. The count taken
  // after the first load would grow by one for a second root.
  SceneManager::Load(*scene);
  Step();
  EXPECT_TRUE(root);
  EXPECT_EQ(GameObject::liveCount(), objects);
}

TEST_F(EnvironmentTest, SwitchesTakeEffectAtOnce) {
  app.deployment = {.gateUrl = "http://127.0.0.1:1/", .previewGateUrl = "http://127.0.0.1:2/"};
  Application::Configure(app);
  SystemUtils::AutoInit();
  // The slash at the end of the configured address is dropped.
  EXPECT_EQ(GlobalDefine::apiUrl(), "http://127.0.0.1:1");
  EXPECT_EQ(device->sleepTimeout(), -1);

  GlobalDefine::setUseReleasePreviewServer(true);
  SystemUtils::setAutoSleep(true);
  // Nothing is configured or initialised again between the switches and these checks, so both
  // values follow the setters directly.
  EXPECT_EQ(GlobalDefine::apiUrl(), "http://127.0.0.1:2");
  EXPECT_EQ(device->sleepTimeout(), 20);
}

TEST_F(EnvironmentTest, AchievementReportsAreLoggedOnlyWhenTheySaySomething) {
  TapTapAchievementCallback callback;
  // Of the three reports only the last has both an achievement and an error, and it alone is
  // logged. The message gives title, id and display id in that order.
  callback.OnAchievementSDKInitFail(std::nullopt);
  callback.OnAchievementStatusUpdate(std::nullopt, StoreError{"offline"});
  callback.OnAchievementStatusUpdate(Achievement{.id = "7", .displayId = "first", .title = "首胜"},
                                     StoreError{"offline"});
  EXPECT_THAT(TakeErrors(), ElementsAre("TapTap成就【首胜 7 first】状态更新失败：offline"));
}

}  // namespace
}  // namespace korvane::test
