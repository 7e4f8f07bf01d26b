#pragma once

#include <optional>
#include <string>

#include "korvane/platform/core/event.h"

namespace korvane {

/// The side of `SceneLoader` that others listen to. It stands apart because the panels follow the scene
/// changes, while the scene changes are drawn with panels.
class SceneEvents {
 public:
  /// Raised with the name of the scene that is being changed to.
  using SceneLoadEvent = Event<const std::string&>;

  /// The screen is covered, and the new scene has not been fetched yet.
  static SceneLoadEvent& onPreload();
  /// The new scene is active.
  static SceneLoadEvent& onLoaded();

  /// It changes between the two events. Before any transition it is the name of the scene that was active
  /// when it was first read.
  static const std::string& currentSceneName();
  static bool isSplash() { return currentSceneName() == "Splash"; }

  /// True from just after `onPreload` until just after `onLoaded`.
  static bool isLoading() { return s_IsLoading; }

 protected:
  static inline std::optional<std::string> s_CurrentSceneName;
  static inline bool s_IsLoading = false;
};

}  // namespace korvane
