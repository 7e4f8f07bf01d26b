/*
 * Exercises the pool of effects, the two kinds of ghost trail and the renderer and cache of
 * animated emojis, all on content that the fixture makes up. Time moves only through `Advance`,
 * `Step` and `Await`, so the tests can act while a load is still pending or a timer is half run.
 */
#include "korvane/platform/media/particle_system.h"
#include "korvane/ui/effects/effect_factory.h"
#include "korvane/ui/effects/ghost_trail_effect_ui.h"
#include "korvane/ui/effects/mesh_graphic.h"
#include "korvane/ui/effects/spine_emoji_renderer.h"
#include "tests/support/panels/panel_test.h"

namespace korvane::test {
namespace {

class EffectsTest : public PanelTest {
 protected:
  // The emojis are E0 to E102, so E103 is the first name without a skeleton.
  static constexpr int kEmojiCount = 103;

  EffectsTest() {
    ContentFiles files{
        {"Comet.prefab", R"({"components": [{"type": "ParticleSystem", "burst": 1}], "children": [
      {"name": "A", "components": [{"type": "ParticleSystem", "burst": 1, "startLifetime": 1, "trails": {"enabled": true, "lifetime": 0.3}}]},
      {"name": "B", "components": [{"type": "ParticleSystem", "burst": 1, "startLifetime": 2, "trails": {"enabled": true, "lifetime": 0.2}}]}]})"}};
    for (int i = 0; i < kEmojiCount; ++i)
      files[fmt::format("E{}.skeleton", i)] = R"({"bones": [], "animations": [{"name": "animation"}]})";
    StartUi(files);
    EffectFactory::InitializeAsync();
  }

  Ref<SpineEmojiRenderer> NewEmoji() {
    return SpawnUi(
               R"({"rect": {}, "components": [{"type": "SkeletonGraphic"}, {"type": "SpineEmojiRenderer"}]})")
        ->GetComponent<SpineEmojiRenderer>();
  }
  // Asking is itself a use. A result of 1 therefore means that the emoji was loaded just now, and
  // 2 that the cache still held it from one earlier use.
  int Frequency(int emoji) { return Await(SpineEmojiManager::Spawn(fmt::format("E{}", emoji))).frequency; }
};

TEST_F(EffectsTest, ATimerDespawnsOnlyTheUseThatStartedIt) {
  const Task<> preload = EffectFactory::PreloadAsync("Comet", 5);
  const Ref<Transform> comet = EffectFactory::Spawn("Comet", Vector3(1, 2, 0), 1);
  Await(preload);
  EXPECT_EQ(comet->parent()->childCount(), 1);
  EXPECT_EQ(comet->position(), Vector3(1, 2, 0));

  EffectFactory::Despawn(comet);
  // The second call must not pool the instance twice, or the two spawns below would both be given
  // `comet`.
  EffectFactory::Despawn(comet);
  const auto holder = GameObject::Create("Holder");
  EXPECT_EQ(EffectFactory::Spawn("Comet", holder->transform(), 2), comet);
  EXPECT_NE(EffectFactory::Spawn("Comet", Vector3(0)), comet);

  // The first use was to last 1 second and the second lasts 2. At 1.5 seconds the timer of the
  // first would have struck; at 2 the instance goes back to the pool.
  Advance(1.5f);
  EXPECT_TRUE(comet->gameObject().activeSelf());
  Advance(0.5f);
  EXPECT_FALSE(comet->gameObject().activeSelf());
  EXPECT_EQ(comet->parent()->name(), "FXPool");
}

TEST_F(EffectsTest, AnInstanceDestroyedWhilePooledIsPassedOver) {
  const auto holder = GameObject::Create("Holder");
  // The instance is given back, but the holder that it was spawned under is destroyed right after.
  // The next `Spawn` must then give one that is alive.
  EffectFactory::Despawn(EffectFactory::Spawn("Comet", holder->transform()));
  holder->Destroy();
  Step();
  EXPECT_TRUE(EffectFactory::Spawn("Comet", Vector3(0)));
  EXPECT_FALSE(EffectFactory::Spawn("", Vector3(0)));
  EXPECT_THROW(EffectFactory::Spawn("Unknown", Vector3(0)), ArgumentException);
  EXPECT_EQ(EffectFactory::UIGrayscale()->shading(), Material::Shading::Grey);
}

TEST_F(EffectsTest, AMaterialThatFailsToDownloadIsEmptyAndNotTriedAgain) {
  PackContent(tempFolder / "content", {{"remote/Glass.mat", R"({"shading": "Grey"})"}});
  Content::setRuntimePath(tempFolder / "content/packed/packaged");
  // The counter is shared with the lambda, which `Content` keeps and which may outlive this test's
  // own variables.
  const auto downloads = std::make_shared<int>(0);
  Content::remoteLoadPath = [downloads]() -> std::string {
    ++*downloads;
    throw IOException("offline");
  };

  // Two requests, but one download and one error: the failure is remembered.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(EffectFactory::TryLoadMaterial("Glass"), nullptr);
  EXPECT_EQ(*downloads, 1);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("\"Glass\" could not be loaded")));
  EXPECT_EQ(EffectFactory::TryLoadMaterial("Missing"), nullptr);
}

TEST_F(EffectsTest, TrailsOutliveTheirEmitterForAMoment) {
  const Ref<Transform> comet = EffectFactory::Spawn("Comet", Vector3(0));
  Step();
  EffectFactory::DespawnTrailingParticles(comet);
  EXPECT_EQ(comet->GetComponent<ParticleSystem>()->particleCount(), 0);
  // At 0.18 seconds, short of the 0.2 that B names for its trails, its particle is still there.
  // One step later the whole effect is inactive.
  Advance(0.18f);
  EXPECT_EQ(At<ParticleSystem>(comet, "B")->particleCount(), 1);
  Step();
  EXPECT_FALSE(comet->gameObject().activeSelf());
}

TEST_F(EffectsTest, AUiTrailLeavesPooledGhostsBehindItsObject) {
  const auto card = SpawnUi(R"({"rect": {"sizeDelta": [20, 20]},
    "components": [{"type": "Graphic", "color": "#FF0000"}, {"type": "GhostTrailEffectUI", "distanceThreshold": 50, "fadeDuration": 5}]})");
  const auto move = [&](float x) {
    card->rectTransform().setAnchoredPosition({x, 0});
    Step();
  };
  const auto ghosts = [&] { return canvas()->GetComponentsInChildren<GhostTrailEffectUI::TrailObject>(); };
  // The move to 120 passes the threshold of 50 and leaves a ghost; the next 40 do not. The card,
  // 20 wide, is then at 160, so the red at 760, which is 640 + 120, is the ghost's.
  move(120);
  move(160);
  ASSERT_THAT(ghosts(), SizeIs(1));
  const auto first = ghosts().front();
  EXPECT_LT(first->transform().siblingIndex(), card->transform().siblingIndex());
  EXPECT_GT(Pixel({760, 360}).r, 0.9f);

  // The ghost has faded out by now, and the next move takes the same object again instead of a new
  // one.
  Advance(5);
  move(300);
  EXPECT_THAT(ghosts(), ElementsAre(first));
  card->Destroy();
  Advance(5.1f);
  EXPECT_EQ(canvas()->childCount(), 0);
}

TEST_F(EffectsTest, ASkeletonTrailLeavesFrozenMeshesThatFadeAway) {
  AddSampleAsset("Smiley");
  const auto smiley = SpawnUi(R"({"rect": {}, "components": [{"type": "GhostTrailEffectSpine"},
    {"type": "SkeletonGraphic", "skeletonDataAsset": {"asset": "Smiley"}, "startingAnimation": "animation"}]})");
  smiley->rectTransform().setAnchoredPosition({200, 0});
  Step();
  const auto ghost = canvas()->GetComponentInChildren<MeshGraphic>();
  const Vector2 corner = ghost->canvasRenderer().mesh.vertices.at(0).position;
  Advance(0.3f);
  // The vertex stays put while the skeleton's animation runs on, so the ghost has a mesh of its
  // own.
  EXPECT_EQ(ghost->canvasRenderer().mesh.vertices.at(0).position, corner);
  EXPECT_LT(ghost->canvasRenderer().color.a, 0.5f);
  Advance(0.3f);
  EXPECT_FALSE(ghost);
}

TEST_F(EffectsTest, TheEmojiCacheDropsTheNewestOfItsLeastUsed) {
  for (int i = 0; i < 100; ++i) Frequency(i);
  const auto shown = NewEmoji();
  Await(shown->SetDataAsync("E100"));

  // E101 pushes out E100, the newest of those used once. Asking for E100 again then pushes out
  // E98, since E99 and E101 have two uses by that time.
  Frequency(101);
  EXPECT_EQ(Frequency(101), 2);
  EXPECT_EQ(Frequency(99), 2);
  EXPECT_EQ(Frequency(100), 1);
  EXPECT_EQ(Frequency(98), 1);
  // The renderer keeps its emoji although the cache had dropped it meanwhile.
  EXPECT_EQ(shown->emojiStruct().asset->name(), "E100");
  EXPECT_THAT([&] { Frequency(kEmojiCount); },
              ThrowsMessage<MissingObjectException>("没有SpineEmoji资源：E103"));
}

TEST_F(EffectsTest, TheLastRequestDecidesWhatARendererShows) {
  const auto emoji = NewEmoji();
  const auto track = [&] { return emoji->skeletonGraphic()->animationState()->GetCurrent(0); };
  Await(emoji->SetDataAsync("E0"));
  EXPECT_TRUE(track()->loop);

  // Not awaited, so that the call for E0 arrives while E1 is loading. When that load ends, it must
  // not replace E0.
  const Task<> overtaken = emoji->SetDataAsync("E1");
  EXPECT_FALSE(emoji->skeletonGraphic()->enabled());
  emoji->SetData("E0", SpineEmojiPlayMode::Once);
  Await(overtaken);
  EXPECT_TRUE(emoji->skeletonGraphic()->enabled() && !track()->loop);
  EXPECT_EQ(emoji->emojiStruct().asset->name(), "E0");

  emoji->SetData("E1", SpineEmojiPlayMode::Static);
  EXPECT_FALSE(track());
  // The renderer is destroyed during the load, and the task must still end without an exception.
  const Task<> orphaned = emoji->SetDataAsync("E2");
  emoji->gameObject().Destroy();
  Await(orphaned);
}

}  // namespace
}  // namespace korvane::test
