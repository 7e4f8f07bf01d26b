// Effects, skeletons, emoji and the radar chart.

#include "korvane/platform/script/binding.h"
#include "korvane/ui/charts/radar_chart.h"
#include "korvane/ui/effects/effect_factory.h"
#include "korvane/ui/effects/spine_emoji_renderer.h"

namespace korvane {
namespace {

// The three Spawn overloads are wrapped in lambdas because a plain &EffectFactory::Spawn would not
// say which overload is meant. They differ in what follows the name: a position, a position with a
// rotation, or a parent.
void BindFactory(ScriptApi& api) {
  using Name = const std::string&;
  // One default for all three overloads. At -1 it is not above 0, so an effect spawned without a
  // delay has no timed despawn.
  const char* const delay = "autoDespawnDelay = -1";
  api.StaticClass("EffectFactory")
      .Static("PreloadAsync", &EffectFactory::PreloadAsync, {"effectName", "preloadCount = 1"})
      .Static("Spawn",
              [](Name name, Vector3 position, float after) {
                return EffectFactory::Spawn(name, position, after);
              },
              {"effectName", "position", delay})
      .Summary("An autoDespawnDelay above 0 despawns the instance after that many seconds.")
      .Static("Spawn",
              [](Name name, Vector3 position, std::optional<Quaternion> rotation, float after) {
                return EffectFactory::Spawn(name, position, rotation, after);
              },
              {"effectName", "position", "rotation", delay})
      .Static("Spawn",
              [](Name name, Ref<Transform> parent, float after) {
                return EffectFactory::Spawn(name, parent, after);
              },
              {"effectName", "parent", delay})
      .Static("Despawn", &EffectFactory::Despawn, {"instance", "delay = 0"})
      .Static("DespawnTrailingParticles", &EffectFactory::DespawnTrailingParticles, {"instance"})
      .Static("DeactiveTrailingParticles", &EffectFactory::DeactiveTrailingParticles, {"particleRoot"})
      .Static("TryLoadMaterial", &EffectFactory::TryLoadMaterial, {"materialName"})
      .StaticProperty("UIGrayscale", &EffectFactory::UIGrayscale);
}

// Binds the skeleton's parts, then its animation tracks, then the two components that play it, and
// last the emoji renderer.
void BindSkeletons(ScriptApi& api) {
  // The lambda turns the data member into a getter that returns a copy, so a bone's name is a
  // property without a setter, while a slot's name is bound as a field.
  api.Class<Bone>()
      .Property("name", [](Bone& bone) { return bone.name; })
      .Property("worldX", &Bone::worldX)
      .Property("worldY", &Bone::worldY);
  api.Class<Slot>().Field("name", &Slot::name).Field("color", &Slot::color).Property("bone", [](Slot& slot) {
    return slot.bone;
  });
  api.Class<Skeleton>()
      .Property("slots", &Skeleton::slots)
      .Method("FindBone", &Skeleton::FindBone, {"name"})
      .Method("FindSlot", &Skeleton::FindSlot, {"name"});

  api.Record<SkeletonEvent>().Field("name", &SkeletonEvent::name).Field("time", &SkeletonEvent::time);
  api.Class<TrackEntry>()
      .Field("trackIndex", &TrackEntry::trackIndex)
      .Field("animationName", &TrackEntry::animationName)
      .Field("loop", &TrackEntry::loop)
      .Field("trackTime", &TrackEntry::trackTime);
  // The template argument fixes the C# name of the event's delegate type, so scripts that declare
  // such a handler depend on this exact text.
  api.Class<AnimationState>()
      .Method("SetAnimation", &AnimationState::SetAnimation, {"trackIndex", "animationName", "loop"})
      .Method("ClearTrack", &AnimationState::ClearTrack, {"trackIndex"})
      .Method("GetCurrent", &AnimationState::GetCurrent, {"trackIndex"})
      .Event<"TrackEventHandler">("onEvent", &AnimationState::onEvent);

  // This class and the next bind the same two members of SkeletonPlayer and differ only in the
  // base that scripts see, Graphic here and Renderer there. A member added to one usually belongs
  // in the other too.
  api.Class<SkeletonGraphic, Graphic>()
      .Property("skeleton", &SkeletonPlayer::skeleton)
      .Property("animationState", &SkeletonPlayer::animationState);
  api.Class<SkeletonAnimation, Renderer>()
      .Property("skeleton", &SkeletonPlayer::skeleton)
      .Property("animationState", &SkeletonPlayer::animationState);

  // The default of SetData below is C# text that names SpineEmojiPlayMode.Loop, so the enum must
  // be exposed under this name.
  api.Enum<SpineEmojiPlayMode>();
  api.Class<SpineEmojiRenderer>()
      .Method("SetData", &SpineEmojiRenderer::SetData, {"name", "playMode = SpineEmojiPlayMode.Loop"})
      .Method("SetUIMaterial", &SpineEmojiRenderer::SetUIMaterial, {"material"})
      .Property("uiDefaultMat", &SpineEmojiRenderer::uiDefaultMat);
}

// The using directive shortens only the C++ side. The script names are spelled out with their
// Charts prefix, and changing them would move the types for the scripts.
void BindCharts(ScriptApi& api) {
  using namespace Charts;
  api.Record<RadarChartIndicator>("Charts.RadarChartIndicator")
      .Field("Text", &RadarChartIndicator::Text)
      .Field("MaxValue", &RadarChartIndicator::MaxValue);
  api.Class<RadarChart, Graphic>("Charts.RadarChart")
      .Method("InitChart", &RadarChart::InitChart, {"indicators"})
      .Method("RefreshData", &RadarChart::RefreshData, {"data"});
}

}  // namespace

void BindEffects(ScriptApi& api) {
  BindFactory(api);
  BindSkeletons(api);
  BindCharts(api);
}

}  // namespace korvane
