#include "korvane/platform/media/video_player.h"

#include <algorithm>

#include "korvane/platform/core/log.h"
#include "korvane/platform/core/time.h"
#include "korvane/platform/core/type.h"

namespace korvane::platform {

void VideoPlayer::Describe(Type<VideoPlayer>& type) {
  type.Field("clip", &VideoPlayer::m_Clip)
      .Field("targetTexture", &VideoPlayer::m_TargetTexture)
      .Field("playOnAwake", &VideoPlayer::playOnAwake)
      .Field("isLooping", &VideoPlayer::isLooping)
      .Method("Play", &VideoPlayer::Play)
      .Method("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::Prepare() {
  if (m_Decoder || !m_Clip || m_IsDamaged) return;
  try {
    m_Decoder = std::make_unique<VideoDecoder>(m_Clip->bytes());
  } catch (const FormatException&) {
    Fail();
  }
}

void VideoPlayer::Play() {
  Prepare();
  if (m_IsPlaying || !m_Decoder) return;
  m_IsPlaying = true;
  ShowPicture();
}

void VideoPlayer::Stop() {
  m_Decoder.reset();
  m_Time = 0;
  m_IsPlaying = false;
}

double VideoPlayer::length() {
  Prepare();
  return m_Decoder ? m_Decoder->length() : 0;
}

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void VideoPlayer::Update() {
  if (!m_IsPlaying) return;
  m_Time += Time::unscaledDeltaTime();
  ShowPicture();
  if (!m_IsPlaying || !m_Decoder->isAtEnd() || m_Time < m_Decoder->length()) return;

  Stop();
  if (isLooping) Play();
}

void VideoPlayer::ShowPicture() {
  try {
    if (!m_Decoder->AdvanceTo(m_Time) || !m_TargetTexture) return;
    std::ranges::copy(m_Decoder->Picture(m_TargetTexture->width(), m_TargetTexture->height()),
                      m_TargetTexture->EditPixels().begin());
  } catch (const FormatException&) {
    Fail();
  }
}

void VideoPlayer::Fail() {
  Log::Error("The video \"{}\" cannot be played: {}.", m_Clip->name(), Errors::Message());
  m_IsDamaged = true;
  Stop();
}

}  // namespace korvane::platform
