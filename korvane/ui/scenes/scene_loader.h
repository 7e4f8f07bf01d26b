#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "korvane/platform/async/tasks.h"
#include "korvane/platform/content/content.h"
#include "korvane/ui/scenes/events/scene_events.h"

namespace korvane {

/// Changes scenes: fades the sound out, covers the screen, loads the new scene, uncovers it and starts its
/// music. Its events and the current scene's name are those of `SceneEvents`.
class SceneLoader : public SceneEvents {
 public:
  /// One scene that is being loaded, or that waits for its transition to open it.
  struct PreloadSceneData {
    std::shared_ptr<SceneInstance> instance;
    bool preloaded = false;
    /// Set in place of `preloaded` when the load has failed.
    std::exception_ptr error;
  };

  /// Begins a transition to the scene with that content key. `showLoading` needs the loading panel to be
  /// loaded. The screen stays covered for `fadeOutDelay` seconds of unscaled time after the scene has opened.
  ///
  /// A transition that fails is logged, and leaves the old scene uncovered and usable.
  static void LoadScene(std::string sceneName, bool showLoading = false,
                        LoadSceneMode loadMode = LoadSceneMode::Single, float fadeOutDelay = 0.5f);

  /// Reports the share that is downloaded in each frame, and 1 at the end. When that scene is being loaded
  /// already, it gives that load's record at once, finished or not, and reports nothing.
  static Task<std::shared_ptr<PreloadSceneData>> PreloadSceneAsync(
      std::string sceneName, LoadSceneMode loadMode = LoadSceneMode::Single,
      Action<float> progress = nullptr);

  /// Work that the next transition waits for, once the screen is covered.
  static void AddTask(Task<> task) { s_ExtraTasks.push_back(std::move(task)); }
  static void AddCoroutine(Tasks::Routine routine) { AddTask(Tasks::Run(std::move(routine))); }

 private:
  class Transition;

  static void PlaySceneBGM();

  static inline std::vector<Task<>> s_ExtraTasks;
  static inline std::map<std::string, std::shared_ptr<PreloadSceneData>> s_PreloadSceneDict;
};

}  // namespace korvane
