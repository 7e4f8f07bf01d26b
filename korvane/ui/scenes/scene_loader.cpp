#include "korvane/ui/scenes/scene_loader.h"

#include <optional>
#include <utility>

#include "korvane/platform/async/timers.h"
#include "korvane/platform/media/audio_manager.h"
#include "korvane/ui/overlays/block_panel.h"
#include "korvane/ui/overlays/loading_panel.h"
#include "korvane/ui/panels/ui_manager.h"
#include "korvane/util/common_utils.h"

namespace korvane {
namespace {

constexpr float kAudioFadeSeconds = 0.5f;
constexpr auto kSoundEffects = "SE";

}  // namespace

/// One change of scene. Several may run side by side.
class SceneLoader::Transition : public std::enable_shared_from_this<Transition> {
 public:
  Transition(std::string sceneName, bool showLoading, LoadSceneMode loadMode, float fadeOutDelay)
      : m_SceneName(std::move(sceneName)),
        m_ShowLoading(showLoading),
        m_LoadMode(loadMode),
        m_FadeOutDelay(fadeOutDelay) {}

  Task<> Run() {
    const auto self = shared_from_this();
    try {
      co_await Cover();
      co_await (m_ShowLoading ? LoadBehindLoadingScreen() : Load());
      co_await Open();
    } catch (...) {
      Recover();
      throw;
    }
  }

 private:
  Task<> Cover() {
    if (!s_MusicVolume) s_MusicVolume = AudioManager::playlistTargetVolume();
    AudioManager::FadePlaylistToVolume(0, kAudioFadeSeconds);
    AudioManager::FadeOutSoundGroup(kSoundEffects, kAudioFadeSeconds);
    m_Blocker = co_await UIManager::ShowAsync<BlockPanel>();
    co_await m_Blocker->FadeInAsync(1, true);

    onPreload().Invoke(m_SceneName);
    s_IsLoading = true;
    co_await Tasks::WhenAll(std::exchange(s_ExtraTasks, {}));
  }

  Task<> LoadBehindLoadingScreen() {
    m_LoadingPanel = UIManager::Show<LoadingPanel>();
    m_LoadingPanel->SetProgress(0);
    co_await m_Blocker->FadeOutAsync();

    co_await Load();
    // A load that another transition began has reported nothing to this one.
    ShowProgress(1);
    co_await Tasks::WaitUntil([panel = m_LoadingPanel] { return panel->loadingCompleted(); });
  }

  Task<> Load() {
    m_Record = co_await PreloadSceneAsync(m_SceneName, m_LoadMode, {this, &Transition::ShowProgress});
    if (!m_Record->preloaded)
      co_await Tasks::WaitUntil([record = m_Record] { return record->preloaded || record->error; });
    if (m_Record->error) std::rethrow_exception(m_Record->error);
  }

  Task<> Open() {
    s_CurrentSceneName = m_SceneName;
    if (m_ShowLoading) {
      m_Blocker = UIManager::Show<BlockPanel>();
      co_await m_Blocker->FadeInAsync(1, false);
      m_LoadingPanel->HideSelf();
    }
    co_await m_Record->instance->ActivateAsync();

    CommonUtils::DelaySecondDoAction(
        m_FadeOutDelay, [blocker = m_Blocker] { blocker->FadeOut(); }, /*ignoreTimeScale=*/true);
    onLoaded().Invoke(m_SceneName);
    Finish();
    s_MusicVolume.reset();
    PlaySceneBGM();
  }

  void ShowProgress(float progress) {
    if (m_LoadingPanel && std::exchange(m_LastProgress, progress) != progress)
      m_LoadingPanel->LerpProgress(progress);
  }

  void Finish() const {
    std::erase_if(s_PreloadSceneDict, [this](const auto& each) { return each.second == m_Record; });
    s_IsLoading = false;
  }

  void Recover() const {
    Finish();
    if (m_LoadingPanel && m_LoadingPanel->state() < UIPanelBase::State::Hiding) m_LoadingPanel->HideSelf();
    if (m_Blocker && m_Blocker->isShow()) m_Blocker->FadeOut();
    if (const auto volume = std::exchange(s_MusicVolume, std::nullopt))
      AudioManager::FadePlaylistToVolume(*volume, kAudioFadeSeconds);
  }

  /// What a failure brings the music back to. Transitions that overlap share it, since only the first of them
  /// finds the music as the game had it.
  static inline std::optional<float> s_MusicVolume;

  const std::string m_SceneName;
  const bool m_ShowLoading;
  const LoadSceneMode m_LoadMode;
  const float m_FadeOutDelay;

  Ref<BlockPanel> m_Blocker;
  Ref<LoadingPanel> m_LoadingPanel;
  std::shared_ptr<PreloadSceneData> m_Record;
  std::optional<float> m_LastProgress;
};

void SceneLoader::LoadScene(std::string sceneName, bool showLoading, LoadSceneMode loadMode,
                            float fadeOutDelay) {
  std::make_shared<Transition>(std::move(sceneName), showLoading, loadMode, fadeOutDelay)->Run();
}

Task<std::shared_ptr<SceneLoader::PreloadSceneData>> SceneLoader::PreloadSceneAsync(std::string sceneName,
                                                                                    LoadSceneMode loadMode,
                                                                                    Action<float> progress) {
  if (const auto running = s_PreloadSceneDict.find(sceneName); running != s_PreloadSceneDict.end())
    co_return running->second;
  const auto record = s_PreloadSceneDict[sceneName] = std::make_shared<PreloadSceneData>();

  Subscription sampling;
  try {
    const auto load = Content::LoadSceneAsync(sceneName, loadMode);
    sampling = Timers::EveryFrame([load, progress] { progress(load.status().share()); });
    const std::shared_ptr<SceneInstance> instance = co_await load.task;
    sampling.Dispose();
    progress(1);
    record->instance = instance;
    record->preloaded = true;
  } catch (...) {
    sampling.Dispose();
    record->error = std::current_exception();
    s_PreloadSceneDict.erase(sceneName);
    throw;
  }
  co_return record;
}

void SceneLoader::PlaySceneBGM() {
  if (!AudioManager::HasPlaylist(currentSceneName())) return;
  AudioManager::FadePlaylistToVolume(1, kAudioFadeSeconds);
  AudioManager::StartPlaylist(currentSceneName());
}

}  // namespace korvane
