#pragma once

#include <string>

#include "korvane/platform/media/skeleton_animation.h"
#include "korvane/platform/media/skeleton_graphic.h"
#include "korvane/ui/effects/spine_emoji_manager.h"

namespace korvane {

enum class SpineEmojiPlayMode { Loop, Once, Static };

/// Shows an emoji through the UI or the world skeleton renderer on its object. With both, only the world
/// renderer's moves. They are disabled until there is an emoji to show.
class SpineEmojiRenderer : public Component {
 public:
  /// The one animation that every emoji has.
  static constexpr auto EMOJI_ANIM_CLIP_NAME = "animation";

  static void Describe(Type<SpineEmojiRenderer>& type);

  /// A request cancels the one before it.
  Task<> SetDataAsync(std::string name, SpineEmojiPlayMode mode = SpineEmojiPlayMode::Loop);
  void SetData(std::string name, SpineEmojiPlayMode mode = SpineEmojiPlayMode::Loop) {
    SetDataAsync(std::move(name), mode);
  }

  void SetUIMaterial(std::shared_ptr<Material> material);
  /// What the UI renderer was made with.
  const std::shared_ptr<Material>& uiDefaultMat() const { return m_UIDefaultMat; }

  const SpineEmojiStruct& emojiStruct() const { return m_EmojiStruct; }
  Ref<SkeletonGraphic> skeletonGraphic() const { return m_SkeletonGraphic; }
  Ref<SkeletonAnimation> skeletonAnim() const { return m_SkeletonAnim; }

  /// Of the last emoji shown.
  SpineEmojiPlayMode playMode = SpineEmojiPlayMode::Loop;

 private:
  void Awake() override;
  void EnableRenderers(bool enable);
  void Play();

  SpineEmojiStruct m_EmojiStruct;
  Ref<SkeletonGraphic> m_SkeletonGraphic;
  Ref<SkeletonAnimation> m_SkeletonAnim;
  std::shared_ptr<Material> m_UIDefaultMat;
  CancellationSource m_Cts;
};

}  // namespace korvane
