/*
 * Gives any object the default show and hide, without a panel's states or events. Both functions
 * halt the running tweens through the two helpers before they start new ones, and the end of the
 * fade, not of the window's scaling, runs the callback.
 */
#include "korvane/ui/panels/ui_panel_extension.h"

#include "korvane/platform/media/audio_manager.h"
#include "korvane/ui/panels/panel_motion.h"
#include "korvane/util/game_object_extensions.h"

namespace korvane {
namespace {

/// The object's window, brought to a halt, with the sound playing.
Ref<Transform> PrepareWindow(GameObject& gameObject, const std::string& sound) {
  const Ref<Transform> window = gameObject.transform().Find(PanelMotion::kWindowName);
  if (!window) return nullptr;
  Tweens::Kill(*window);
  if (!sound.empty()) AudioManager::PlaySound(sound);
  return window;
}

// Halting the old fade also drops its completion, so a show keeps an earlier hide from
// deactivating the object.
CanvasGroup& PrepareGroup(GameObject& gameObject, bool blocksRaycasts) {
  CanvasGroup& group = *GameObjectExtensions::CheckComponent<CanvasGroup>(gameObject);
  group.setBlocksRaycasts(blocksRaycasts);
  Tweens::Kill(group);
  return group;
}

}  // namespace

void UIPanelExtension::Show(GameObject& gameObject, Action<> callback, const std::string& defaultAudio) {
  gameObject.SetActive(true);
  if (const Ref<Transform> window = PrepareWindow(gameObject, defaultAudio)) PanelMotion::Grow(*window);
  PanelMotion::FadeIn(PrepareGroup(gameObject, true)).OnComplete(std::move(callback));
}

void UIPanelExtension::Hide(GameObject& gameObject, Action<> callback, const std::string& defaultAudio) {
  if (const Ref<Transform> window = PrepareWindow(gameObject, defaultAudio)) PanelMotion::Shrink(*window);
  // The lambda outlives this call, so it holds its own `Ref` and callback. The `Ref` is tested
  // after the callback, which may have destroyed the object.
  PanelMotion::FadeOut(PrepareGroup(gameObject, false)).OnComplete([object = Ref(gameObject), callback] {
    callback();
    if (object) object->SetActive(false);
  });
}

}  // namespace korvane
