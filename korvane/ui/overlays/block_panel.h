#pragma once

#include <string>

#include "korvane/platform/async/task.h"
#include "korvane/platform/core/loop.h"
#include "korvane/ui/panels/ui_panel_base.h"

namespace korvane {

namespace platform {
class Text;
class VideoPlayer;
}  // namespace platform

/// Swallows all input while the game waits for something, and can dim the screen. It loads itself on first
/// use. Its template needs a child "FadeInAnim" with a video player. Its fades run on unscaled time.
class BlockPanel : public UIPanelBase {
 public:
  static constexpr float FADE_DURATION = 0.3f;

  static void Describe(Type<BlockPanel>& type);

  /// Blocks at once and fades to `alpha`. `content` takes the place of the default title.
  static void Active(float alpha = 0.5f, bool useAnim = false, const std::string& content = {});
  /// Blocks at once, and fades in only when the wait outlasts `delayFadeIn` seconds of scaled time.
  static void ActiveDelayFadeIn(float delayFadeIn = 1, float alpha = 0.5f, const std::string& content = {});
  /// Lets input through at once, and fades out.
  static void Deactive(float duration = FADE_DURATION);

  /// Both are false until the first `Active` or `ActiveDelayFadeIn`.
  static bool GetIsShowing();
  static bool GetIsBlocking();

  /// Plays the intro video from its start, or puts it away.
  static void PlayFadeInAnim(bool active);

  /// A fade's task also ends when a later show or fade takes over.
  Task<> FadeInAsync(float targetAlpha = 1, bool useAnim = false, std::string content = {});
  void FadeIn(float targetAlpha = 1, bool useAnim = false, std::string content = {});
  /// Hides the panel, unless it is taken over.
  Task<> FadeOutAsync(float duration = FADE_DURATION);
  void FadeOut(float duration = FADE_DURATION) { FadeOutAsync(duration); }

  UILayer layer() const override { return UILayer::Block; }
  AnimationType animationType() const override { return AnimationType::None; }
  bool dontDestroyOnClean() const override { return true; }
  bool allowForceShow() const override { return true; }

 private:
  void OnAwake() override;
  static void ShowAndRecord();

  static inline Ref<BlockPanel> s_Instance;
  static inline Subscription s_DelayFadeInAction;
  /// Of the last fade-in; 0 after a fade-out.
  static inline float s_FadeInTargetAlpha = 0;
  static inline Ref<VideoPlayer> fadeInPlayer;

  Ref<GameObject> m_DefaultTitle;
  Ref<Text> m_DynamicTitle;
};

}  // namespace korvane
