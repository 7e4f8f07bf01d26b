/*
 * Turns names into playing voices: each sound is kept in a list with a fade of its own, while
 * music plays one piece at a time from a copied playlist. The static calls work on the component
 * that last woke, held in `s_Instance`, and mostly just start voices or set fade targets. `Update`
 * does the rest: it steps the fades, hands changed volumes to the voices, drops finished sounds
 * and moves the music on.
 */
#include "korvane/platform/media/audio_manager.h"

#include <algorithm>
#include <cmath>

#include "korvane/platform/core/log.h"
#include "korvane/platform/core/random.h"
#include "korvane/platform/core/time.h"
#include "korvane/platform/core/type.h"

namespace korvane::platform {
namespace {

const ClipGroup* Find(const std::vector<ClipGroup>& groups, const std::string& name) {
  const auto found = std::ranges::find(groups, name, &ClipGroup::name);
  return found == groups.end() ? nullptr : &*found;
}

}  // namespace

void ClipGroup::Describe(Type<ClipGroup>& type) {
  type.Field("name", &ClipGroup::name).Field("clips", &ClipGroup::clips);
}

void AudioManager::Describe(Type<AudioManager>& type) {
  type.Field("soundGroups", &AudioManager::m_SoundGroups).Field("playlists", &AudioManager::m_Playlists);
}

void AudioManager::PlaySound(const std::string& name, float volume) {
  if (!s_Instance) return;
  const ClipGroup* group = Find(s_Instance->m_SoundGroups, name);
  if (!group) return Log::Warning("There is no sound group \"{}\".", name);
  if (group->clips.empty() || !SoundOutput::current()) return;

  const auto& clip = group->clips[Random::Range(0, static_cast<int>(group->clips.size()))];
  if (std::unique_ptr<Voice> voice = clip ? SoundOutput::current()->PlaySound(clip, volume) : nullptr) {
    // Volume and target start out equal, so the fade is at rest until `FadeOutSoundGroup` gives it
    // a new target.
    s_Instance->m_Sounds.push_back({name, std::move(voice), {volume, volume}});
  }
}

void AudioManager::FadeOutSoundGroup(const std::string& name, float seconds) {
  if (!s_Instance) return;
  for (Sound& sound : s_Instance->m_Sounds) {
    // Once the fade reaches 0, `Update` erases the sound and with it the voice.
    if (sound.group == name) sound.fade.Begin(0, seconds);
  }
}

bool AudioManager::HasPlaylist(const std::string& name) {
  return s_Instance && Find(s_Instance->m_Playlists, name);
}

void AudioManager::StartPlaylist(const std::string& name) {
  if (!s_Instance) return;
  const ClipGroup* playlist = Find(s_Instance->m_Playlists, name);
  if (!playlist) return Log::Warning("There is no playlist \"{}\".", name);

  s_Instance->m_Playlist = *playlist;
  s_Instance->m_NextPiece = 0;
  s_Instance->PlayNextPiece();
}

float AudioManager::playlistVolume() { return s_Instance ? s_Instance->m_MusicFade.volume : 0; }

float AudioManager::playlistTargetVolume() { return s_Instance ? s_Instance->m_MusicFade.target : 0; }

void AudioManager::FadePlaylistToVolume(float volume, float seconds) {
  if (s_Instance) s_Instance->m_MusicFade.Begin(volume, seconds);
}

void AudioManager::Awake() { s_Instance = this; }

void AudioManager::Update() {
  for (Sound& sound : m_Sounds) {
    if (sound.fade.Step()) sound.voice->setVolume(sound.fade.volume);
  }
  std::erase_if(m_Sounds,
                [](const Sound& sound) { return sound.fade.volume <= 0 || !sound.voice->isPlaying(); });

  // `Step` comes first in the test so that a fade goes on while there is no voice; the next piece
  // then starts at the volume reached.
  if (m_MusicFade.Step() && m_Music) m_Music->setVolume(m_MusicFade.volume);
  if (m_Music && !m_Music->isPlaying()) PlayNextPiece();
}

void AudioManager::OnDestroy() {
  m_Sounds.clear();
  m_Music.reset();
}

void AudioManager::PlayNextPiece() {
  m_Music.reset();
  if (!SoundOutput::current()) return;
  const auto& clips = m_Playlist.clips;
  // One round at most, so a list without a playable clip ends the loop. With three clips and
  // `m_NextPiece` at 2, it tries clips 2, 0 and 1.
  for (std::size_t tried = 0; tried < clips.size() && !m_Music; ++tried) {
    if (const auto& clip = clips[m_NextPiece++ % clips.size()]) {
      m_Music = SoundOutput::current()->PlayMusic(clip, m_MusicFade.volume);
    }
  }
}

void AudioManager::Fade::Begin(float to, float seconds) {
  constexpr float kShortest = 1e-4f;
  target = to;
  // Going from 1 to 0 in 2 seconds gives a speed of 0.5 per second. The lower bound avoids a
  // division by zero when `seconds` is 0.
  speed = std::abs(to - volume) / std::max(seconds, kShortest);
}

bool AudioManager::Fade::Step() {
  if (volume == target) return false;
  const float reach = speed * Time::unscaledDeltaTime();
  // Clamping the target to what is within reach lands exactly on it at the end, which the equality
  // test above relies on.
  volume = std::clamp(target, volume - reach, volume + reach);
  return true;
}

}  // namespace korvane::platform
