#include "korvane/platform/media/skeleton_player.h"

#include "korvane/platform/core/time.h"
#include "korvane/platform/core/type.h"

namespace korvane::platform {

void SkeletonPlayer::Describe(Type<SkeletonPlayer>& type) {
  type.Field("skeletonDataAsset", &SkeletonPlayer::skeletonDataAsset)
      .Field("startingAnimation", &SkeletonPlayer::startingAnimation)
      .Field("startingLoop", &SkeletonPlayer::startingLoop);
}

void SkeletonPlayer::Initialize(bool overwrite) {
  if (m_Skeleton && !overwrite) return;
  m_Skeleton = skeletonDataAsset ? std::make_shared<Skeleton>(skeletonDataAsset) : nullptr;
  m_State = skeletonDataAsset ? std::make_shared<AnimationState>(skeletonDataAsset) : nullptr;
  m_Texture = skeletonDataAsset ? skeletonDataAsset->texture : nullptr;
  OnPoseChanged();
  if (m_State && !startingAnimation.empty()) m_State->SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonPlayer::Advance() {
  // Held here, since an event's handler may put another skeleton in.
  const std::shared_ptr<AnimationState> state = m_State;
  if (state) state->Update(Time::deltaTime());
  if (!m_State) return;

  m_Skeleton->SetToSetupPose();
  m_State->Apply(*m_Skeleton);
  m_Skeleton->UpdateWorldTransform();
  OnPoseChanged();
}

}  // namespace korvane::platform
