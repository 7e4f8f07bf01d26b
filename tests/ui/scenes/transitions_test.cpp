/*
 * Runs whole scene transitions and checks what covers the screen, what the music does and when the
 * scene really changes. The fixture subscribes to the loader's two events and turns each into a
 * line of text with the state at that moment, so the order and the cover can be checked after the
 * fact. Failed loads and a chain of splash players go through the same loader.
 */
#include "korvane/platform/media/audio_manager.h"
#include "korvane/platform/render/camera.h"
#include "korvane/platform/ui/canvas_group.h"
#include "korvane/ui/overlays/block_panel.h"
#include "korvane/ui/overlays/loading_panel.h"
#include "korvane/ui/scenes/scene_loader.h"
#include "korvane/ui/scenes/splash_player.h"
#include "tests/support/panels/panel_test.h"

namespace korvane::test {
namespace {

class TransitionsTest : public PanelTest {
 protected:
  TransitionsTest() {
    StartUi({
        {"Town.scene", R"({"objects": [{"name": "TownCamera", "components": [{"type": "Camera"}]}]})"},
        {"Broken.scene", R"({"objects": [{"name": "Hole", "components": [{"type": "Nothing"}]}]})"},
        {"Music.prefab",
         R"({"components": [{"type": "AudioManager", "playlists": [{"name": "Town", "clips": [{"asset": "Click01"}]}]}]})"},
    });
    // Kept across scene loads, since the volume is still read after the scene has changed.
    Content::Instantiate("Music")->DontDestroyOnLoad();
    // Both panels exist before the first event, because Note() reads the blocker's alpha through
    // FindPanel.
    UIManager::PreloadPanel<BlockPanel>();
    UIManager::PreloadPanel<LoadingPanel>();
    SceneLoader::onPreload().Add([this](const std::string& name) { Note("preload " + name); });
    SceneLoader::onLoaded().Add([this](const std::string& name) { Note("loaded " + name); });
  }

  // A line looks like "preload Town in '' loading=false cover=1", where a cover of 1 is a fully
  // opaque blocker.
  void Note(const std::string& what) {
    trace.push_back(fmt::format("{} in '{}' loading={} cover={}", what, SceneLoader::currentSceneName(),
                                SceneLoader::isLoading(),
                                UIManager::FindPanel<BlockPanel>()->canvasGroup().alpha()));
  }
  // Waits for both panels, so it serves transitions with and without a loading screen.
  void WaitUntilUncovered() {
    WaitFor([] { return !UIManager::IsPanelShow<BlockPanel>() && !UIManager::IsPanelShow<LoadingPanel>(); });
  }

  std::vector<std::string> trace;
};

TEST_F(TransitionsTest, TheSceneChangesBehindTheBlockerAfterTheExtraWork) {
  // Left unfinished at first, this task holds the transition open behind the blocker.
  const TaskSource<> extra;
  SceneLoader::AddTask(extra.task());
  SceneLoader::LoadScene("Town");
  Advance(2);
  // Two seconds later the old scene is still current and loading has not begun, though the music
  // has faded out.
  EXPECT_THAT(trace, ElementsAre("preload Town in '' loading=false cover=1"));
  EXPECT_EQ(AudioManager::playlistVolume(), 0);

  extra.SetResult();
  WaitFor([] { return !SceneLoader::isLoading(); });
  // The loaded event comes while isLoading() is still true, so its handlers run before the flag
  // falls.
  EXPECT_EQ(trace.back(), "loaded Town in 'Town' loading=true cover=1");
  // The camera of the new scene has taken the UI's world camera into its stack.
  EXPECT_THAT(*Camera::main()->cameraStack(), ElementsAre(UIManager::worldCamera()));
  EXPECT_THAT(sounds->TakeNames(), ElementsAre("Click01"));

  // The blocker fades on real time: with scaled time stopped it is still there after 0.7 s and
  // gone after 0.9 s.
  Time::setTimeScale(0);
  Advance(0.7f);
  EXPECT_TRUE(UIManager::IsPanelShow<BlockPanel>());
  Advance(0.2f);
  EXPECT_FALSE(UIManager::IsPanelShow<BlockPanel>() || UIManager::IsPanelShow<LoadingPanel>());
  EXPECT_EQ(AudioManager::playlistVolume(), 1);
}

TEST_F(TransitionsTest, EachTransitionWithALoadingScreenFillsItsBar) {
  const auto panel = UIManager::FindPanel<LoadingPanel>();
  // A transition adds two events, so the trace holds 2 and then 4. The second round shows that the
  // panel starts again from an incomplete bar.
  for (const std::size_t events : {2, 4}) {
    SceneLoader::LoadScene("Town", true);
    WaitFor([&] { return panel->isShow() && !UIManager::IsPanelShow<BlockPanel>(); });
    EXPECT_FALSE(panel->loadingCompleted());
    WaitFor([&] { return trace.size() == events; });
    EXPECT_EQ(panel->progressbar->value(), 100);
    WaitUntilUncovered();
  }
}

TEST_F(TransitionsTest, OneThatSharesAnothersLoadStillFinishes) {
  // Begins loading the same scene without waiting, so the transition after it meets a load already
  // under way.
  SceneLoader::PreloadSceneAsync("Town");
  SceneLoader::LoadScene("Town", true);
  WaitFor([&] { return trace.size() == 2; }, 10);
}

TEST_F(TransitionsTest, AFailureIsLoggedAndLeavesTheGameUsable) {
  // The three fail at different points: a component type that does not exist, a scene without an
  // asset, and extra work that throws.
  const std::vector<std::function<void()>> failures = {
      [] { SceneLoader::LoadScene("Broken", true); },
      [] { SceneLoader::LoadScene("Nowhere"); },
      [] {
        // The return type is spelled out because a body that only throws would be deduced as void.
        SceneLoader::AddCoroutine([]() -> bool { throw IOException("The extra work failed."); });
        SceneLoader::LoadScene("Town");
      },
  };
  for (const auto& fail : failures) {
    fail();
    WaitUntilUncovered();
    // Leaves the music time to fade back in after the cover is gone.
    Advance(0.5f);
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    EXPECT_FALSE(SceneLoader::isLoading());
    EXPECT_EQ(SceneLoader::currentSceneName(), "");
    EXPECT_EQ(AudioManager::playlistVolume(), 1);
  }

  // The second call follows at once, and both failures are logged.
  SceneLoader::LoadScene("Broken");
  SceneLoader::LoadScene("Broken");
  WaitUntilUncovered();
  EXPECT_THAT(TakeErrors(), SizeIs(2));

  // This succeeds only if the extra work that threw above was dropped and not run again.
  SceneLoader::LoadScene("Town");
  WaitUntilUncovered();
  EXPECT_EQ(SceneManager::activeScene().name(), "Town");
}

TEST_F(TransitionsTest, TheMusicComesBackInFullAfterFailuresThatFollowClosely) {
  // The second begins while the music is fading out for the first, or fading back in after it.
  for (const float gap : {0.2f, 0.5f}) {
    SceneLoader::LoadScene("Nowhere");
    Advance(gap);
    SceneLoader::LoadScene("Nowhere");
    WaitUntilUncovered();
    Advance(0.5f);
    EXPECT_THAT(TakeErrors(), SizeIs(2));
    // The volume has to return to 1, not to the lowered value that the second transition found
    // when it began.
    EXPECT_EQ(AudioManager::playlistVolume(), 1) << gap;
  }
}

TEST_F(TransitionsTest, TheSplashChainWaitsForTheHostAndEndsByKeyOrByItsVideo) {
  AddSampleAsset("BlockIntro");
  device->host->splashEnded = false;
  // First names both a next player and a next scene; the chain goes on to the player, so "Broken"
  // is not loaded.
  const auto boot = Spawn(
      R"({"components": [{"type": "NativeSplashOptimizer", "defaultSplash": "Second", "optimizeSplash": "First"}],
    "children": [
      {"name": "First", "components": [{"type": "SplashPlayer", "nextPlayer": "../Second", "nextScene": "Broken"}]},
      {"name": "Second", "components": [{"type": "SplashPlayer", "useVideoDuration": true, "nextScene": "Town"},
                                        {"type": "VideoPlayer", "clip": {"asset": "BlockIntro"}}]}]})");
  const auto first = At(boot, "First");
  const auto second = At(boot, "Second");
  Advance(1);
  // While the host's own splash runs, the host is told that it may be skipped and the first player
  // waits.
  EXPECT_TRUE(device->host->splashSkippable && !first->activeSelf());

  device->host->splashEnded.reset();  // A host that fails counts as done.
  Advance(1);
  // This key comes too early and has no effect: First is still active 0.6 s later. The second
  // press ends it.
  PressKey(KeyCode::Space);
  Advance(0.6f);
  EXPECT_TRUE(first->activeSelf());
  PressKey(KeyCode::Space);
  Advance(0.5f);
  EXPECT_TRUE(!first->activeSelf() && second->activeSelf());

  bool hasEnded = false;
  second->GetComponent<SplashPlayer>()->onEnded().Add([&] { hasEnded = true; });
  // No key is pressed for Second, so its end comes from the length of the video, between 1.2 s and
  // 1.35 s after this point.
  Advance(1.2f);
  EXPECT_FALSE(hasEnded);
  Advance(0.15f);
  EXPECT_TRUE(hasEnded);
  WaitUntilUncovered();
  EXPECT_EQ(SceneLoader::currentSceneName(), "Town");
}

}  // namespace
}  // namespace korvane::test
