#pragma once

#include <string>

#include "korvane/ui/panels/ui_panel_base.h"

namespace korvane {

/// The panels' default animation for any object, and setters for a panel's one-shot callbacks.
class UIPanelExtension {
 public:
  /// Activates the object and fades it in. A direct child named "Window" grows, and only then is there a
  /// sound. It takes over from a hide that is under way, whose callback then never runs.
  static void Show(GameObject& gameObject, Action<> callback = nullptr,
                   const std::string& defaultAudio = UIPanelBase::AUDIO_SHOW);

  /// The reverse. The callback runs when the fade ends, just before the object is deactivated.
  static void Hide(GameObject& gameObject, Action<> callback = nullptr,
                   const std::string& defaultAudio = UIPanelBase::AUDIO_HIDE);

  template <class T>
  static Ref<T> OnShowStarted(Ref<T> panel, Action<> callback) {
    panel->showStartedCallback = std::move(callback);
    return panel;
  }
  template <class T>
  static Ref<T> OnShowEnded(Ref<T> panel, Action<> callback) {
    panel->showEndedCallback = std::move(callback);
    return panel;
  }
  template <class T>
  static Ref<T> OnHideStarted(Ref<T> panel, Action<> callback) {
    panel->hideStartedCallback = std::move(callback);
    return panel;
  }
  template <class T>
  static Ref<T> OnHideEnded(Ref<T> panel, Action<> callback) {
    panel->hideEndedCallback = std::move(callback);
    return panel;
  }
};

}  // namespace korvane
