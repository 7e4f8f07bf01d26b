#include "korvane/ui/scenes/events/scene_events.h"

#include "korvane/platform/core/scene.h"

namespace korvane {

SceneEvents::SceneLoadEvent& SceneEvents::onPreload() {
  static SceneLoadEvent s_Event;
  return s_Event;
}

SceneEvents::SceneLoadEvent& SceneEvents::onLoaded() {
  static SceneLoadEvent s_Event;
  return s_Event;
}

const std::string& SceneEvents::currentSceneName() {
  if (!s_CurrentSceneName) s_CurrentSceneName = SceneManager::activeScene().name();
  return *s_CurrentSceneName;
}

}  // namespace korvane
