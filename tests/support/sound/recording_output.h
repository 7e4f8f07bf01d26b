#pragma once

#include <string>
#include <utility>
#include <vector>

#include "korvane/platform/media/sound_output.h"

namespace korvane::test {

/// A loudspeaker that notes what it is given to play.
class RecordingOutput : public SoundOutput {
 public:
  struct Playing {
    std::string clip;
    float volume = 0;
    /// A test clears it to end the clip.
    bool isPlaying = true;
  };

  static std::shared_ptr<RecordingOutput> Install() {
    const auto output = std::make_shared<RecordingOutput>();
    SoundOutput::Install(output);
    return output;
  }

  std::unique_ptr<Voice> PlaySound(const std::shared_ptr<AudioClip>& clip, float volume) override {
    m_Names.push_back(clip->name());
    return std::make_unique<RecordedVoice>(
        played.emplace_back(std::make_shared<Playing>(clip->name(), volume)));
  }
  std::unique_ptr<Voice> PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume) override {
    return PlaySound(clip, volume);
  }

  /// The clips begun since the last call.
  std::vector<std::string> TakeNames() { return std::exchange(m_Names, {}); }

  std::vector<std::shared_ptr<Playing>> played;

 private:
  struct RecordedVoice : Voice {
    explicit RecordedVoice(std::shared_ptr<Playing> playing) : playing(std::move(playing)) {}
    ~RecordedVoice() override { playing->isPlaying = false; }
    bool isPlaying() const override { return playing->isPlaying; }
    void setVolume(float volume) override { playing->volume = volume; }

    std::shared_ptr<Playing> playing;
  };

  std::vector<std::string> m_Names;
};

}  // namespace korvane::test
