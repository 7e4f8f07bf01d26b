/*
 * Drives one shared panel through static calls that load it when needed, show it and steer its
 * fades. Both ways of blocking first show the panel and drop a pending delayed fade, and only then
 * decide about dimming. A new fade kills the running one, so alpha has a single driver. The target
 * alpha is shared state that lets a delayed fade skip itself when the screen is already as dark.
 */
#include "korvane/ui/overlays/block_panel.h"

#include "korvane/platform/media/video_player.h"
#include "korvane/platform/ui/canvas_group.h"
#include "korvane/platform/ui/text.h"
#include "korvane/platform/ui/ui_tweens.h"
#include "korvane/ui/panels/ui_manager.h"
#include "korvane/util/common_utils.h"
#include "korvane/util/dotween_extensions.h"

namespace korvane {

void BlockPanel::Describe(Type<BlockPanel>& type) {
  type.Base<UIPanelBase>()
      .Field("defaultTitle", &BlockPanel::m_DefaultTitle)
      .Field("dynamicTitle", &BlockPanel::m_DynamicTitle);
}

void BlockPanel::OnAwake() {
  UIPanelBase::OnAwake();
  // Starts transparent, so that a show without a fade blocks input but dims nothing.
  canvasGroup().setAlpha(0);
  fadeInPlayer = *transform().Find("FadeInAnim")->GetComponent<VideoPlayer>();
}

void BlockPanel::ShowAndRecord() {
  if (!s_Instance) UIManager::PreloadPanel<BlockPanel>();
  s_Instance = UIManager::Show<BlockPanel>();
  s_DelayFadeInAction.Dispose();
}

void BlockPanel::Active(float alpha, bool useAnim, const std::string& content) {
  ShowAndRecord();
  s_Instance->FadeIn(alpha, useAnim, content);
}

void BlockPanel::ActiveDelayFadeIn(float delayFadeIn, float alpha, const std::string& content) {
  ShowAndRecord();
  // With a zero delay or alpha the panel only blocks; no fade is started at all.
  if (delayFadeIn <= 0 || alpha <= 0) return;
  s_DelayFadeInAction = CommonUtils::DelaySecondDoAction(delayFadeIn, [alpha, content] {
    // After an earlier fade to 0.5, a delayed 0.5 does nothing and leaves the title as it is,
    // while 0.8 fades further.
    if (alpha > s_FadeInTargetAlpha) s_Instance->FadeIn(alpha, false, content);
  });
}

void BlockPanel::Deactive(float duration) {
  if (!s_Instance) return;
  // A fade-out sets the target to 0, so a delayed fade left pending would pass its check and dim
  // the screen again.
  s_DelayFadeInAction.Dispose();
  s_Instance->canvasGroup().setBlocksRaycasts(false);
  s_Instance->FadeOut(duration);
}

bool BlockPanel::GetIsShowing() { return s_Instance && s_Instance->isShow(); }

bool BlockPanel::GetIsBlocking() { return s_Instance && s_Instance->canvasGroup().blocksRaycasts(); }

// Uses the static player found in OnAwake, so the panel must have been loaded before.
void BlockPanel::PlayFadeInAnim(bool active) {
  fadeInPlayer->Stop();
  if (const auto& texture = fadeInPlayer->targetTexture()) texture->Release();
  fadeInPlayer->gameObject().SetActive(active);
  if (active) fadeInPlayer->Play();
}

Task<> BlockPanel::FadeInAsync(float targetAlpha, bool useAnim, std::string content) {
  Tweens::Kill(canvasGroup());
  if (m_DefaultTitle && m_DynamicTitle) {
    m_DefaultTitle->SetActive(content.empty());
    m_DynamicTitle->gameObject().SetActive(!content.empty());
    if (!content.empty()) m_DynamicTitle->setText(content);
  }
  PlayFadeInAnim(useAnim);
  // Recorded at the start of the fade, so that comparisons see where alpha is heading and not
  // where it is.
  s_FadeInTargetAlpha = targetAlpha;
  co_await DOTweenExtensions::ToUniTask(
      UITweens::Fade(canvasGroup(), targetAlpha, FADE_DURATION).SetUnscaled());
}

void BlockPanel::FadeIn(float targetAlpha, bool useAnim, std::string content) {
  FadeInAsync(targetAlpha, useAnim, std::move(content));
}

Task<> BlockPanel::FadeOutAsync(float duration) {
  // Also stops a fade-out that is under way, whose completion would hide the panel.
  Tweens::Kill(canvasGroup());
  s_FadeInTargetAlpha = 0;
  if (duration <= 0) {
    canvasGroup().setAlpha(0);
    HideSelf();
    co_return;
  }
  co_await DOTweenExtensions::ToUniTask(
      UITweens::Fade(canvasGroup(), 0, duration).SetUnscaled().OnComplete({this, &BlockPanel::HideSelf}));
}

}  // namespace korvane
