#pragma once

#include <memory>
#include <string>

#include "korvane/platform/media/animation_state.h"

namespace korvane::platform {

/// What the two skeleton renderers share: the data, one skeleton made from it, and its animation state.
class SkeletonPlayer {
 public:
  static void Describe(Type<SkeletonPlayer>& type);

  virtual ~SkeletonPlayer() = default;

  /// Makes the skeleton and its state, and starts `startingAnimation`. Those that exist are replaced only
  /// when `overwrite` is set. Without data there are none.
  void Initialize(bool overwrite);

  const std::shared_ptr<Skeleton>& skeleton() const { return m_Skeleton; }
  const std::shared_ptr<AnimationState>& animationState() const { return m_State; }

  /// Takes effect at the next `Initialize`.
  std::shared_ptr<SkeletonDataAsset> skeletonDataAsset;
  std::string startingAnimation;
  bool startingLoop = true;

 protected:
  /// Plays one frame of scaled time.
  void Advance();
  /// Of the skeleton that plays now.
  const std::shared_ptr<Texture>& skeletonTexture() const { return m_Texture; }
  virtual void OnPoseChanged() {}

 private:
  std::shared_ptr<Skeleton> m_Skeleton;
  std::shared_ptr<AnimationState> m_State;
  std::shared_ptr<Texture> m_Texture;
};

}  // namespace korvane::platform
