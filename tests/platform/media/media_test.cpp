/*
 * Drives sounds, videos, animators, particles and skeletons through small scenes written as JSON.
 * A test adds its assets, spawns an object whose components are named by type, moves the time on
 * with Advance or Step, and then looks at recorded sounds, textures, screen pixels or component
 * state. Malformed descriptions must throw a FormatException while they load, whereas damaged
 * sound and video files load and log one error when played. Three tests also guard against input
 * whose size would cost too much memory or time.
 */
#include <chrono>
#include <cstdlib>

#include "korvane/platform/core/type.h"
#include "korvane/platform/desktop/speakers.h"
#include "korvane/platform/media/animator.h"
#include "korvane/platform/media/audio_manager.h"
#include "korvane/platform/media/components.h"
#include "korvane/platform/media/particle_system.h"
#include "korvane/platform/media/skeleton_graphic.h"
#include "korvane/platform/media/video_player.h"
#include "korvane/platform/ui/canvas_group.h"
#include "korvane/shell/environment/components.h"
#include "korvane/util/spine_extensions.h"
#include "tests/support/sound/recording_output.h"
#include "tests/support/ui/ui_test.h"

namespace korvane::test {
namespace {

class MediaTest : public UiTest {
 protected:
  // Spawn finds component types by name, so they are registered before a test body runs.
  MediaTest() { RegisterMediaComponents(); }
};

TEST_F(MediaTest, SoundsFadeByGroupAndAPlaylistGoesRound) {
  const auto output = RecordingOutput::Install();
  for (const char* file : {"Boom.wav", "Tick.wav", "One.ogg", "Two.ogg"}) AddAsset(file, "");
  // No AudioManager has been spawned yet, so this call must pass without a sound: the list of
  // names further down holds a single "Boom", the one from the second call.
  AudioManager::PlaySound("SE");
  Spawn(R"({"components": [{"type": "AudioManager",
    "soundGroups": [{"name": "SE", "clips": [{"asset": "Boom"}]}, {"name": "UI", "clips": [{"asset": "Tick"}]}],
    "playlists": [{"name": "Home", "clips": [{"asset": "One"}, {"asset": "Two"}]}]}]})");

  AudioManager::PlaySound("SE");
  AudioManager::PlaySound("UI");
  AudioManager::StartPlaylist("Home");
  AudioManager::FadeOutSoundGroup("SE", 0.4f);
  AudioManager::FadePlaylistToVolume(0.5f, 0.4f);
  // Half of both fades: "Boom" goes from 1 to 0 and stands at 0.5, and the playlist goes from 1 to
  // 0.5 and stands at 0.75. The indexes follow the order of the calls: 0 is "Boom", 1 is "Tick", 2
  // is "One".
  Advance(0.2f);
  EXPECT_NEAR(output->played[0]->volume, 0.5f, 1e-3);
  EXPECT_NEAR(output->played[2]->volume, 0.75f, 1e-3);
  Advance(0.3f);
  EXPECT_TRUE(!output->played[0]->isPlaying && output->played[1]->isPlaying);

  // The test ends a piece by hand, and the next step lets the playlist notice and start another.
  // Two rounds lead from "One" to "Two" and back to "One", and the last piece still has the faded
  // volume of 0.5.
  for (int piece = 0; piece < 2; ++piece) {
    output->played.back()->isPlaying = false;
    Step();
  }
  EXPECT_THAT(output->TakeNames(), ElementsAre("Boom", "Tick", "One", "Two", "One"));
  EXPECT_EQ(output->played.back()->volume, 0.5f);
}

TEST_F(MediaTest, TheMixerPlaysAClipToItsEndAndReportsADamagedOneOnce) {
  // SDL reads this when it opens its audio, so it is set before Speakers::Open; the dummy driver
  // needs no sound card.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto speakers = Speakers::Open();
  ASSERT_TRUE(speakers);
  const auto clip = std::static_pointer_cast<AudioClip>(AddSampleAsset("Error01"));
  const auto sound = speakers->PlaySound(clip, 1);
  const auto music = speakers->PlayMusic(clip, 1);
  ASSERT_TRUE(sound && music);
  WaitFor([&] { return !sound->isPlaying() && !music->isPlaying(); });

  const auto damaged = std::static_pointer_cast<AudioClip>(AddAsset("Noise.wav", "no sound at all"));
  // The second call runs because the first returns null, which is what makes the single error
  // below a proof that the damage is reported once and not per call.
  EXPECT_FALSE(speakers->PlaySound(damaged, 1) || speakers->PlaySound(damaged, 1));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Noise")));
}

TEST_F(MediaTest, AVideoPlaysIntoItsTextureAndStopsOrLoops) {
  AddSampleAsset("BlockIntro");
  AddAsset("Target.rendertexture", R"({"width": 48, "height": 48})");
  const auto player = Spawn(R"({"components": [{"type": "VideoPlayer", "clip": {"asset": "BlockIntro"},
    "targetTexture": {"asset": "Target"}}]})")
                          ->GetComponent<VideoPlayer>();
  // The blue card fans out over this spot.
  const auto spot = [&] { return player->targetTexture()->GetPixel(39, 28); };
  EXPECT_NEAR(player->length(), 0.8, 0.01);
  EXPECT_THAT(spot(), IsColor(Color::FromBytes(0x14, 0x1A, 0x26)));

  // One second passes the end at 0.8 s, so the player has stopped and its texture keeps the last
  // picture.
  Advance(1);
  EXPECT_THAT(spot(), IsColor(Color::FromBytes(0x3D, 0x7B, 0xFF)));
  EXPECT_FALSE(player->isPlaying());

  player->isLooping = true;
  player->Play();
  // Two seconds are two and a half lengths of the clip, so a player that did not loop would have
  // stopped.
  Advance(2);
  EXPECT_TRUE(player->isPlaying());
}

TEST_F(MediaTest, ADamagedVideoLogsOneError) {
  // A playlist header and a path stand where a video should be. Play is called on top of the
  // spawn, and the error must still come once.
  AddAsset("Broken.mp4", "#EXTM3U\n/etc/passwd");
  const auto player = Spawn(R"({"components": [{"type": "VideoPlayer", "clip": {"asset": "Broken"}}]})")
                          ->GetComponent<VideoPlayer>();
  player->Play();
  Step();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Broken")));
}

// The animator creates a Listener from its registered name, so the test has no instance to ask and
// the calls are collected here. Nothing clears the string; another test that uses Listener has to
// do so first.
std::string s_Heard;

class Listener : public StateBehaviour {
  void OnStateEnter(Animator&, const AnimatorStateInfo&) override { s_Heard += "enter "; }
  void OnStateExit(Animator&, const AnimatorStateInfo& info) override {
    // A normalizedTime below 1 means that the state was left before its length had passed.
    s_Heard += info.normalizedTime < 1 ? "cut " : "exit ";
  }
};

TEST_F(MediaTest, AnAnimatorKeysValuesAndMovesOnToTheNextState) {
  StateBehaviour::Register<Listener>();
  const auto object = Spawn(R"({"components": [{"type": "CanvasGroup"}, {"type": "Animator", "states": [
    {"name": "Fade", "length": 1, "next": "Rest", "behaviours": ["Listener"],
     "tracks": [{"object": ".", "property": "Alpha", "keys": [[0, 0], [0.5, 1], [1, 0.5]]}]},
    {"name": "Rest"}]}]})");
  Animator& animator = *object->GetComponent<Animator>();
  animator.Play("Fade");
  // The first two keys rise from 0 to 1 in half a second, so alpha is 0.2 / 0.5 = 0.4.
  Advance(0.2f);
  EXPECT_NEAR(object->GetComponent<CanvasGroup>()->alpha(), 0.4f, 1e-3);

  // Playing the current state again leaves it at 0.2 of its length, heard as "cut", and enters it
  // anew. The 1.1 s then run past its end: alpha keeps the value of the last key, since "Rest" has
  // no tracks to change it.
  animator.Play("Fade");
  Advance(1.1f);
  EXPECT_EQ(object->GetComponent<CanvasGroup>()->alpha(), 0.5f);
  EXPECT_EQ(animator.currentState(), "Rest");
  EXPECT_EQ(s_Heard, "enter cut enter exit ");
  EXPECT_THROW(animator.Play("Dance"), ArgumentException);

  // A state that it names and lacks fails the load, also where a template named it.
  AddAsset("Fader.prefab", R"({"components": [{"type": "Animator", "defaultState": "Fade",
    "states": [{"name": "Fade", "next": "Fade"}]}]})");
  // The states given here take the place of the template's list, while the defaultState "Fade" is
  // still inherited and now names nothing. The message points at the spawned object, not at the
  // template, which was valid by itself.
  EXPECT_THAT(
      [&] {
        Spawn(R"({"from": {"asset": "Fader"}, "components": [{"type": "Animator",
    "states": [{"name": "Rest"}]}]})");
      },
      ThrowsMessage<FormatException>(
          R"(Spawned.prefab, object /Spawned, field Animator: /Spawned has no state "Fade".)"));
}

TEST_F(MediaTest, ParticlesStopInATriggerVolumeAndDieAtTheEndOfTheirLife) {
  RegisterEnvironmentComponents();
  const auto system = Spawn(R"({"components": [{"type": "ParticleTriggers"},
    {"type": "ParticleSystem", "burst": 3, "rateOverTime": 0, "loop": false, "duration": 0.1, "startLifetime": 3,
     "startVelocity": [2, 0], "startRotation": [10, 20], "triggers": ["Wall"]}],
    "children": [{"name": "Wall", "transform": {"position": [2, 0]}, "components": [{"type": "TriggerVolume"}]}]})")
                          ->GetComponent<ParticleSystem>();
  // Unhindered, a particle would be at 2.5 s * 2 = 5 units. The wall centred on 2 holds it at 1.5
  // instead, and its rotation reads 0 in spite of the startRotation.
  Advance(2.5f);
  std::vector<Particle> caught;
  system->GetTriggerParticles(caught);
  ASSERT_THAT(caught, SizeIs(3));
  EXPECT_NEAR(caught[0].position.x, 1.5f, 0.05f);
  EXPECT_EQ(caught[0].rotation, 0);

  // Now 3.5 s have passed, more than the lifetime of 3: a caught particle ages like a moving one.
  Advance(1);
  EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(MediaTest, NoBurstCanFillTheMemory) {
  EXPECT_THAT([&] { Spawn(R"({"components": [{"type": "ParticleSystem", "maxParticles": 2147483647}]})"); },
              ThrowsMessage<FormatException>(HasSubstr("maxParticles: expected a number from 0 to 10000")));

  // A huge burst is no error in itself; maxParticles caps it at 5.
  const auto sparks =
      Spawn(R"({"components": [{"type": "ParticleSystem", "maxParticles": 5, "burst": 2147483647}]})");
  Step();
  EXPECT_EQ(sparks->GetComponent<ParticleSystem>()->particleCount(), 5);
}

TEST_F(MediaTest, ASkeletonIsPosedDrawnAndRaisesItsEventsInEachLoop) {
  AddAsset("Arm.skeleton",
           R"({"bones": [{"name": "hand", "parent": "arm", "position": [1, 0]}, {"name": "arm"}],
    "slots": [{"name": "glove", "bone": "hand", "color": "#FF0000", "attachments": [{"size": [0.2, 0.2]}]},
              {"name": "tip", "bone": "hand", "attachments": [{"kind": "Point", "position": [0.5, 0]}]}],
    "animations": [{"name": "wave", "length": 2, "events": [{"time": 0.5, "name": "half"}],
                    "tracks": [{"target": "arm", "property": "Rotation", "keys": [[0, 0], [2, 180]]}]}]})");
  const auto graphic =
      SpawnUi(
          R"({"rect": {}, "components": [{"type": "SkeletonGraphic", "skeletonDataAsset": {"asset": "Arm"}}]})")
          ->GetComponent<SkeletonGraphic>();
  int events = 0;
  graphic->animationState()->onEvent.Add(
      [&](auto, const SkeletonEvent& event) { events += event.name == "half"; });
  graphic->animationState()->SetAnimation(0, "wave", true);
  // Five seconds are two and a half loops of 2 s. The event at 0.5 s thus comes at 0.5, 2.5 and
  // 4.5 s, and the arm stands halfway through its turn, at 90 degrees. The hand, one unit along
  // the arm, is then straight above it: 100 pixels over the centre at 360 gives 460, and the tip's
  // point half a unit further gives 510.
  Advance(5);

  const Slot& tip = *graphic->skeleton()->FindSlot("tip");
  EXPECT_EQ(events, 3);
  EXPECT_THAT(Pixel({640, 460}), IsColor({1, 0, 0}));
  EXPECT_NEAR(SpineExtensions::GetWorldPositionGraphic(*tip.bone, graphic->transform()).y, 460, 0.1);
  EXPECT_NEAR(SpineExtensions::GetWorldPositionGraphic(*tip.attachment(), tip, graphic->transform()).y, 510,
              0.1);
}

TEST_F(MediaTest, ALongChainOfBonesLoadsAndPosesInTimeInLineWithItsLength) {
  // Each bone the child of the one before: a walk up from each bone, with a search by name at each step,
  // takes minutes for this many.
  constexpr int kBones = 20'000;
  std::string bones = R"({"name": "b0"})";
  for (int i = 1; i < kBones; ++i) bones += fmt::format(R"(, {{"name": "b{}", "parent": "b{}"}})", i, i - 1);
  const std::string last = fmt::format("b{}", kBones - 1);
  // The text is built before the clock starts, so that the limit measures loading and posing.
  const auto began = std::chrono::steady_clock::now();
  AddAsset("Tail.skeleton", fmt::format(R"({{"bones": [{}], "slots": [{{"name": "tip", "bone": "{}"}}],
    "animations": [{{"name": "wag", "length": 1,
                     "tracks": [{{"target": "{}", "property": "Position", "keys": [[0, [0, 2]]]}}]}}]}})",
                                        bones, last, last));
  const auto graphic =
      SpawnUi(
          R"({"rect": {}, "components": [{"type": "SkeletonGraphic", "skeletonDataAsset": {"asset": "Tail"}}]})")
          ->GetComponent<SkeletonGraphic>();
  graphic->animationState()->SetAnimation(0, "wag", false);
  Step();
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
  EXPECT_EQ(graphic->skeleton()->FindSlot("tip")->bone->name, last);
  // One key holds the last bone at a height of 2, and its many parents add nothing to it.
  EXPECT_EQ(graphic->skeleton()->FindBone(last)->worldY(), 2);

  // A loop at the end of such a chain is told of the first bone that leads into it.
  bones += fmt::format(R"(, {{"name": "x", "parent": "y"}}, {{"name": "y", "parent": "x"}})");
  // The 14 is the length of the text searched for, the whole entry of "b0". Its new parent "x"
  // belongs to the loop of "x" and "y" at the end, so bones[0] leads into the loop without being
  // part of it and is still the one named.
  bones.replace(bones.find(R"({"name": "b0"})"), 14, R"({"name": "b0", "parent": "x"})");
  EXPECT_THAT([&] { AddAsset("Loop.skeleton", fmt::format(R"({{"bones": [{}]}})", bones)); },
              ThrowsMessage<FormatException>(HasSubstr("field bones[0].parent: the parents form a loop")));
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
}

TEST_F(MediaTest, ManyStatesOfAnAnimatorAreCheckedInTimeInLineWithTheirNumber) {
  // Each state moves on to the one after, and the last to one that is not there.
  constexpr int kStates = 20'000;
  std::vector<std::string> states;
  for (int i = 0; i < kStates; ++i)
    states.push_back(fmt::format(R"({{"name": "s{}", "next": "s{}"}})", i, i + 1));
  const auto began = std::chrono::steady_clock::now();
  // The last state, s19999, names s20000, so the error turns up after the whole list has been
  // looked through.
  EXPECT_THAT(
      [&] {
        Spawn(fmt::format(R"({{"components": [{{"type": "Animator", "states": [{}]}}]}})",
                          fmt::join(states, ", ")));
      },
      ThrowsMessage<FormatException>(HasSubstr(fmt::format(
          R"(field Animator.states[{}].next: /Spawned has no state "s{}".)", kStates - 1, kStates))));
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
}

TEST_F(MediaTest, MalformedSkeletonsFailToLoad) {
  // The JSON is the key of the map, so two cases with the same text would silently become one.
  for (const auto& [json, problem] : std::map<std::string, std::string>{
           {R"({"bones": [{"name": "a", "parent": "b"}]})", R"(bones[0].parent: there is no bone "b")"},
           {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}]})",
            "the parents form a loop"},
           {R"({"bones": [], "slots": [{"bone": "a"}]})", R"(slots[0].bone: there is no bone "a")"},
           {R"({"bones": [{"name": "a"}], "animations": [{"tracks": [{"target": "a"}]}]})",
            "a track needs a key"}}) {
    EXPECT_THAT([&] { AddAsset("Bad.skeleton", json); }, ThrowsMessage<FormatException>(HasSubstr(problem)));
  }
}

}  // namespace
}  // namespace korvane::test
