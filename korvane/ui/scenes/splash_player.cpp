#include "korvane/ui/scenes/splash_player.h"

#include "korvane/platform/core/input.h"
#include "korvane/platform/media/video_player.h"
#include "korvane/platform/ui/canvas_group.h"
#include "korvane/platform/ui/ui_tweens.h"
#include "korvane/ui/scenes/scene_loader.h"
#include "korvane/util/common_utils.h"
#include "korvane/util/game_object_extensions.h"

namespace korvane {
namespace {

constexpr float kFadeSeconds = 0.5f;

}  // namespace

void SplashPlayer::Describe(Type<SplashPlayer>& type) {
  type.Field("duration", &SplashPlayer::duration)
      .Summary("Seconds before the step fades out.")
      .Field("useVideoDuration", &SplashPlayer::useVideoDuration)
      .Summary("Whether the video's length takes the place of duration.")
      .Field("skipableTiming", &SplashPlayer::skipableTiming)
      .Summary("Seconds until a key press can end the step.")
      .Field("nextPlayer", &SplashPlayer::nextPlayer)
      .Field("nextScene", &SplashPlayer::nextScene)
      .Field("onEnded", &SplashPlayer::m_OnEnded);
}

void SplashPlayer::Awake() {
  m_CanvasGroup = GameObjectExtensions::CheckComponent<CanvasGroup>(gameObject());
  m_CanvasGroup->setAlpha(0);

  float actualDuration = duration;
  m_VideoPlayer = GetComponentInChildren<VideoPlayer>();
  if (m_VideoPlayer) {
    m_VideoPlayer->playOnAwake = m_VideoPlayer->isLooping = false;
    if (useVideoDuration) actualDuration = static_cast<float>(m_VideoPlayer->length());
    m_VideoPlayer->Play();
  }

  UITweens::Fade(*m_CanvasGroup, 1, kFadeSeconds);
  m_EndAction = CommonUtils::DelaySecondDoAction(actualDuration, {this, &SplashPlayer::End});
  m_Skipable = skipableTiming <= 0;
  if (m_Skipable) return;
  m_SkipableAction = CommonUtils::DelaySecondDoAction(skipableTiming, {this, [this] { m_Skipable = true; }});
}

void SplashPlayer::Update() {
  if (m_Skipable && Input::anyKeyDown()) End();
}

void SplashPlayer::End() {
  m_EndAction.Dispose();
  m_SkipableAction.Dispose();
  m_Skipable = false;
  UITweens::Fade(*m_CanvasGroup, 0, kFadeSeconds).OnComplete({this, &SplashPlayer::HandOver});
}

void SplashPlayer::HandOver() {
  if (m_VideoPlayer) {
    m_VideoPlayer->Stop();
    if (const auto& texture = m_VideoPlayer->targetTexture()) texture->Release();
  }
  gameObject().SetActive(false);
  m_OnEnded.Invoke();

  if (nextPlayer) {
    nextPlayer->gameObject().SetActive(true);
  } else if (!nextScene.empty()) {
    SceneLoader::LoadScene(nextScene);
  }
}

}  // namespace korvane
