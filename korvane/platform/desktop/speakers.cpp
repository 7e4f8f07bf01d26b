/*
 * Plays sound effects and music through SDL_mixer. `Open` starts the audio device and hands out a
 * mixer, which turns clips into voices: effects are decoded whole and cached, while music is
 * streamed from the clip's bytes. A voice holds a shared pointer to the mixer, so the device
 * closes only after the last voice has gone. Destroying a voice stops its sound.
 */
#include "korvane/platform/desktop/speakers.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <map>

#include "korvane/platform/core/log.h"

namespace korvane::platform {
namespace {

constexpr int kSampleRate = 44100;
// At 44100 samples a second, 1024 samples are about 23 ms of sound, which bounds how promptly a
// new sound can start.
constexpr int kBufferSamples = 1024;
constexpr int kChannels = 32;

using Chunk = std::shared_ptr<Mix_Chunk>;

// Out-of-range volumes are clamped first: 0.5 gives 64 of SDL_mixer's 128, and 1.5 gives 128.
int ToMixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME); }

SDL_RWops* StreamOf(const AudioClip& clip) {
  return SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
}

void ReportDamaged(const AudioClip& clip) {
  Log::Error("The sound \"{}\" cannot be played: {}", clip.name(), Mix_GetError());
}

class Mixer : public SoundOutput, public std::enable_shared_from_this<Mixer> {
 public:
  ~Mixer() override {
    // The samples must be freed while the mixer is open. Left to the member's own destruction,
    // they would go after this body has closed it.
    m_Decoded.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::unique_ptr<Voice> PlaySound(const std::shared_ptr<AudioClip>& clip, float volume) override {
    const auto free = std::ranges::find(m_IsTaken, false);
    // The voice keeps this chunk too, so its samples last even if the clip is unloaded and its
    // cache entry erased.
    const Chunk chunk = Decode(clip);
    if (free == m_IsTaken.end() || !chunk) return nullptr;
    return std::make_unique<SoundVoice>(shared_from_this(), static_cast<int>(free - m_IsTaken.begin()), chunk,
                                        volume);
  }

  std::unique_ptr<Voice> PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume) override {
    auto voice = std::make_unique<MusicVoice>(shared_from_this(), clip);
    voice->setVolume(volume);
    if (voice->Play()) return voice;
    ReportDamaged(*clip);
    return nullptr;
  }

 private:
  /// Has a channel to itself for as long as it lives.
  class SoundVoice : public Voice {
   public:
    SoundVoice(std::shared_ptr<Mixer> mixer, int channel, Chunk chunk, float volume)
        : m_Mixer(std::move(mixer)), m_Channel(channel), m_Chunk(std::move(chunk)) {
      m_Mixer->m_IsTaken[m_Channel] = true;
      Mix_Volume(m_Channel, ToMixerVolume(volume));
      Mix_PlayChannel(m_Channel, m_Chunk.get(), 0);
    }
    ~SoundVoice() override {
      // Halting comes first, so that the channel is silent before it is offered to another voice.
      Mix_HaltChannel(m_Channel);
      m_Mixer->m_IsTaken[m_Channel] = false;
    }

    bool isPlaying() const override { return Mix_Playing(m_Channel); }
    void setVolume(float volume) override { Mix_Volume(m_Channel, ToMixerVolume(volume)); }

   private:
    const std::shared_ptr<Mixer> m_Mixer;
    const int m_Channel;
    const Chunk m_Chunk;
  };

  /// Streams from the clip's bytes. Freeing the music stops it.
  class MusicVoice : public Voice {
   public:
    MusicVoice(std::shared_ptr<Mixer> mixer, std::shared_ptr<AudioClip> clip)
        : m_Mixer(std::move(mixer)),
          m_Clip(std::move(clip)),
          m_Music(Mix_LoadMUS_RW(StreamOf(*m_Clip), 1), Mix_FreeMusic) {}

    bool Play() { return m_Music && Mix_PlayMusic(m_Music.get(), 1) == 0; }
    bool isPlaying() const override { return Mix_PlayingMusic(); }
    void setVolume(float volume) override { Mix_VolumeMusic(ToMixerVolume(volume)); }

   private:
    // Members are destroyed in reverse order: the music goes before the bytes it streams from, and
    // both before the mixer.
    const std::shared_ptr<Mixer> m_Mixer;
    const std::shared_ptr<AudioClip> m_Clip;
    const std::unique_ptr<Mix_Music, void (*)(Mix_Music*)> m_Music;
  };

  /// Each clip is decoded once, and its samples are kept for as long as it is loaded.
  Chunk Decode(const std::shared_ptr<AudioClip>& clip) {
    std::erase_if(m_Decoded, [](const auto& entry) { return entry.first.expired(); });
    const auto [entry, isNew] = m_Decoded.try_emplace(clip);
    // A failed decode stays in the map as a null chunk, so a damaged clip is reported once and not
    // tried again while it is loaded.
    if (!isNew) return entry->second;
    entry->second = Chunk(Mix_LoadWAV_RW(StreamOf(*clip), 1), Mix_FreeChunk);
    if (!entry->second) ReportDamaged(*clip);
    return entry->second;
  }

  std::map<std::weak_ptr<AudioClip>, Chunk, std::owner_less<>> m_Decoded;
  std::array<bool, kChannels> m_IsTaken{};
};

}  // namespace

std::shared_ptr<SoundOutput> Speakers::Open() {
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
    Log::Info("There is no sound output, so the game runs silent.");
    return nullptr;
  }
  // Channel numbers index `m_IsTaken`, so the library must have exactly as many channels as that
  // array.
  Mix_AllocateChannels(kChannels);
  return std::make_shared<Mixer>();
}

}  // namespace korvane::platform
