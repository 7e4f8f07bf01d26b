#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvane/platform/core/component.h"
#include "korvane/platform/media/sound_output.h"

namespace korvane::platform {

/// Clips that go by one name.
struct ClipGroup {
  static void Describe(Type<ClipGroup>& type);

  std::string name;
  std::vector<std::shared_ptr<AudioClip>> clips;
};

/// Plays sounds and music by name. Put one on a global object; without one, every call does nothing.
/// Fades run on unscaled time.
class AudioManager : public Component {
 public:
  static void Describe(Type<AudioManager>& type);

  /// Plays one of the group's clips, picked at random. An unknown name gives a warning.
  static void PlaySound(const std::string& name, float volume = 1);
  /// Fades out what the group is playing now.
  static void FadeOutSoundGroup(const std::string& name, float seconds);

  static bool HasPlaylist(const std::string& name);
  /// Plays the list from its first clip, round and round, in place of the music so far.
  static void StartPlaylist(const std::string& name);
  static float playlistVolume();
  /// Where the volume ends up once its fade is over.
  static float playlistTargetVolume();
  static void FadePlaylistToVolume(float volume, float seconds);

 private:
  /// A volume on its way to another.
  struct Fade {
    void Begin(float to, float seconds);
    /// Gives whether the volume changed.
    bool Step();

    float volume = 1;
    float target = 1;
    float speed = 0;
  };

  struct Sound {
    std::string group;
    std::unique_ptr<Voice> voice;
    Fade fade;
  };

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void PlayNextPiece();

  static inline Ref<AudioManager> s_Instance;

  std::vector<ClipGroup> m_SoundGroups;
  std::vector<ClipGroup> m_Playlists;

  std::vector<Sound> m_Sounds;
  ClipGroup m_Playlist;
  std::size_t m_NextPiece = 0;
  std::unique_ptr<Voice> m_Music;
  Fade m_MusicFade;
};

}  // namespace korvane::platform
