/*
 * Makes the media component types known by registration and ties each file extension to the
 * function that builds its asset.
 */
#include "korvane/platform/media/components.h"

#include "korvane/platform/core/type.h"
#include "korvane/platform/media/animator.h"
#include "korvane/platform/media/audio_manager.h"
#include "korvane/platform/media/particle_system.h"
#include "korvane/platform/media/skeleton_animation.h"
#include "korvane/platform/media/skeleton_graphic.h"
#include "korvane/platform/media/video_player.h"

namespace korvane::platform {
namespace {

template <class Clip>
std::shared_ptr<Asset> DecodeClip(AssetFile& file) {
  // The bytes are given up to the clip, so `file.bytes` must not be relied on afterwards.
  return std::make_shared<Clip>(std::move(file.bytes));
}

}  // namespace

void RegisterMediaComponents() {
  ComponentTypes::Register<Animator, AudioManager, ParticleSystem, SkeletonAnimation, SkeletonGraphic,
                           TriggerVolume, VideoPlayer>();

  for (const char* extension : {".wav", ".ogg", ".mp3"})
    AssetKinds::Register(extension, DecodeClip<AudioClip>);
  for (const char* extension : {".mp4", ".webm"}) AssetKinds::Register(extension, DecodeClip<VideoClip>);
  // A skeleton is built from the whole `AssetFile`, not just its bytes, so it cannot go through
  // `DecodeClip`.
  AssetKinds::Register(".skeleton",
                       [](AssetFile& file) { return std::make_shared<SkeletonDataAsset>(file); });
}

}  // namespace korvane::platform
