/*
 * Checks the gate that compares the installed version with the one the server names, and the box
 * that stops an outdated game. Comparisons call the check directly, with the game already parked
 * at such a box. The forced update is tested through whole starts, once per platform number,
 * because the buttons and what Update opens depend on it. Failures of the gate let the player
 * pass, so a test that expects a refusal also proves that the gate was reached and understood.
 */
#include "korvane/shell/startup/version_check.h"

#include "korvane/shell/environment/global_define.h"
#include "korvane/shell/startup/game.h"
#include "korvane/ui/settings/internal_settings_manager.h"
#include "tests/shell/startup/start_up_test.h"

namespace korvane::test {
namespace {

using backend::Reply;

constexpr auto kOutdated = "A new version of the game is out. Please update to go on.";

class VersionCheckTest : public StartUpTest {
 protected:
  // Replaces the version and the gate's answer on each call, so one test can run many pairs
  // through it.
  bool MayGoOn(const std::string& installed, Reply reply) {
    app.version = installed;
    Application::Configure(app);
    server.Route(kGate, std::move(reply));
    return Await(VersionCheck::MayGoOn());
  }
};

TEST_F(VersionCheckTest, AGateThatFailsIsLoggedAndPassed) {
  // An empty answer, five parts, a part of 2^32, an error status, and answers cut off or stalled.
  // Wherever a version is named it is above 1.0.6, so taking it at its word would stop the game
  // and fail the test.
  for (const Reply& reply :
       {Reply{.body = ""}, Reply{.body = "9.9.9.9.9"}, Reply{.body = "9.4294967296"},
        Reply{.status = 500, .body = "9.9"}, Reply{.body = "9.9.9.9", .fault = Reply::Fault::Cut},
        Reply{.body = "9.9.9.9", .fault = Reply::Fault::Stall}}) {
    EXPECT_TRUE(MayGoOn("1.0.6", reply)) << reply.body;
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("检查客户端版本失败 "))) << reply.body;
  }
}

TEST_F(VersionCheckTest, OnlyALowerVersionIsStopped) {
  server.Route(kGate, Reply{.body = "2.0"});
  StartGame();
  WaitForWindow();

  // Parts compare as numbers, so 1.10 is above 1.9.9. When one version runs out of parts, the
  // shorter is the lower: 1.0 is stopped by 1.0.0, but 1.0.0 passes 1.0.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"1.0.6", "1.0.6", true}, {"1.0.6", "1.1", false}, {"1.0", "1.0.0", false},
      {"1.0.0", "1.0", true},   {"1.10", "1.9.9", true}, {"1.0.6.1", "1.0.6.2", false},
  };
  for (const auto& [installed, current, mayGoOn] : cases)
    EXPECT_EQ(MayGoOn(installed, {.body = current}), mayGoOn) << installed << " against " << current;

  // The gate's URL is written with a slash at its end too.
  app.deployment.gateUrl += "/";
  // A request to a wrong path would count as a failed gate and give true.
  EXPECT_FALSE(MayGoOn("1.0.6", {.body = "1.1"}));
}

TEST_F(VersionCheckTest, AGameWithoutAWindowLogsTheBoxThatStopsIt) {
  server.Route(kGate, Reply{.body = "1.1"});
  ASSERT_FALSE(app.isHeadless);
  // The window's options alone make this game headless, which the assertion above makes sure of.
  const Game game({.application = app,
                   .window = {.isHeadless = true},
                   .packagedContent = KORVANE_SAMPLE_PACKED "/packaged"});
  InternalSettingsManager::ChangeLanguage(LanguageType::English);
  WaitForWindow();
  EXPECT_THAT(Logged(LogType::Log), Contains(fmt::format("Message window: Notice: {}", kOutdated)));
}

class ForcedUpdateTest : public StartUpTest, public testing::WithParamInterface<int> {
 protected:
  ForcedUpdateTest() {
    // Set before the game starts, because the request to the gate carries the platform.
    GlobalDefine::GAME_PLATFORM = GetParam();
    app.deployment.googlePlayUrl = "https://127.0.0.1/";
    app.deployment.appStoreUrl = "https://127.0.0.1/app/7";
    server.Route(kGate, [](const backend::Request& request) {
      // Without the right query the answer is no version. The gate would then be passed, and the
      // tests would wait for a box in vain.
      return Reply{.body = request.query == fmt::format("platform={}", GetParam()) ? "1.1" : "no platform"};
    });
    StartGame();
  }

  ~ForcedUpdateTest() override {
    // Checked after each test of this fixture: the box comes before the loading panel and before
    // any request for content.
    EXPECT_FALSE(loadingPanel());
    EXPECT_EQ(RequestsFor(kContent), 0);
  }
};

using WithoutStore = ForcedUpdateTest;
INSTANTIATE_TEST_SUITE_P(Platform, WithoutStore, testing::Values(1, 2), testing::PrintToStringParamName());

TEST_P(WithoutStore, TheOnlyWayIsOut) {
  EXPECT_THAT(WaitForWindow(), ElementsAre("Notice", kOutdated, "Quit"));
  // Escape must neither quit nor close the box, as Answer still finds its button afterwards.
  PressKey(KeyCode::Escape);
  Advance(1);
  EXPECT_FALSE(Application::isQuitting());
  Answer("Quit");
  EXPECT_TRUE(Application::isQuitting());
}

using WithStore = ForcedUpdateTest;
INSTANTIATE_TEST_SUITE_P(Platform, WithStore, testing::Values(3, 4, 5, 6), testing::PrintToStringParamName());

TEST_P(WithStore, UpdateOpensItAndQuitsHalfASecondLater) {
  EXPECT_THAT(WaitForWindow(), ElementsAre("Notice", kOutdated, "Quit", "Update"));
  Answer("Update");

  std::map<int, std::vector<std::string>> pages{
      {4, {"https://127.0.0.1/store/apps/details?id=org.korvane.test"}}, {5, {"https://127.0.0.1/app/7"}}};
  // Indexing the map gives an empty list for 3 and 6, so no page may open there; 3 shows a dialog
  // instead.
  EXPECT_EQ(device->openedUrls, pages[GetParam()]);
  EXPECT_THAT(device->updateDialogs, SizeIs(GetParam() == 3 ? 1 : 0));
  // Still running at 0.44 seconds and quitting by 0.54, which brackets the half second.
  Advance(0.44f);
  EXPECT_FALSE(Application::isQuitting());
  Advance(0.1f);
  EXPECT_TRUE(Application::isQuitting());
}

using WithDialog = ForcedUpdateTest;
INSTANTIATE_TEST_SUITE_P(Platform, WithDialog, testing::Values(3), testing::PrintToStringParamName());

TEST_P(WithDialog, QuitOpensNothing) {
  WaitForWindow();
  Answer("Quit");
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_THAT(device->updateDialogs, IsEmpty());
}

TEST_P(WithDialog, CancellingItQuitsAtOnce) {
  WaitForWindow();
  Answer("Update");
  // Calls what the game handed over for a cancelled dialog. No time is advanced, so the quit does
  // not wait for the half second.
  device->updateDialogs.at(0)();
  EXPECT_TRUE(Application::isQuitting());
}

}  // namespace
}  // namespace korvane::test
