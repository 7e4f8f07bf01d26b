#pragma once

#include <memory>

#include "korvane/platform/core/asset.h"

namespace korvane::platform {

/// A ".wav", ".ogg" or ".mp3" file. The output decodes it when it is first played.
class AudioClip : public Asset {
 public:
  explicit AudioClip(Bytes bytes) : m_Bytes(std::move(bytes)) {}

  const Bytes& bytes() const { return m_Bytes; }

 private:
  Bytes m_Bytes;
};

/// One playing of a clip. It stops when it is destroyed.
class Voice {
 public:
  virtual ~Voice() = default;

  virtual bool isPlaying() const = 0;
  /// From 0 to 1.
  virtual void setVolume(float volume) = 0;
};

/// The loudspeaker. Until one is installed the game runs silent.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;

  /// Null while there is none.
  static SoundOutput* current() { return s_Current.get(); }
  /// The output is closed when the application ends.
  static void Install(std::shared_ptr<SoundOutput> output);

  /// Both give null for a clip that cannot be played. Music is streamed, and one piece plays at a time.
  virtual std::unique_ptr<Voice> PlaySound(const std::shared_ptr<AudioClip>& clip, float volume) = 0;
  virtual std::unique_ptr<Voice> PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume) = 0;

 private:
  static inline std::shared_ptr<SoundOutput> s_Current;
};

}  // namespace korvane::platform
