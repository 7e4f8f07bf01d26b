#pragma once

#include <memory>

#include "korvane/platform/core/component.h"
#include "korvane/platform/media/video_decoder.h"
#include "korvane/platform/render/texture.h"

namespace korvane::platform {

/// An ".mp4" or ".webm" file.
class VideoClip : public Asset {
 public:
  explicit VideoClip(Bytes bytes) : m_Bytes(std::move(bytes)) {}

  const Bytes& bytes() const { return m_Bytes; }

 private:
  Bytes m_Bytes;
};

/// Plays a clip's pictures into a render texture, on unscaled time and without sound. A damaged clip logs
/// an error and stops. Disabling the player stops it too.
class VideoPlayer : public Component {
 public:
  static void Describe(Type<VideoPlayer>& type);

  /// Opens the clip, which `Play` otherwise does.
  void Prepare();
  /// Shows the first picture at once. Does nothing while it plays.
  void Play();
  /// The next `Play` begins from the start. The texture keeps the last picture.
  void Stop();

  bool isPlaying() const { return m_IsPlaying; }
  /// The clip's, in seconds; 0 without a clip that can be read. It prepares the player.
  double length();

  const std::shared_ptr<RenderTexture>& targetTexture() const { return m_TargetTexture; }

  /// Plays each time it is enabled.
  bool playOnAwake = true;
  bool isLooping = false;

 private:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override { Stop(); }
  void ShowPicture();
  void Fail();

  std::shared_ptr<VideoClip> m_Clip;
  std::shared_ptr<RenderTexture> m_TargetTexture;

  std::unique_ptr<VideoDecoder> m_Decoder;
  double m_Time = 0;
  bool m_IsPlaying = false;
  bool m_IsDamaged = false;
};

}  // namespace korvane::platform
