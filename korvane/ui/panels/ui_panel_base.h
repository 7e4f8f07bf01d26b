#pragma once

#include <string>
#include <vector>

#include "korvane/platform/core/event.h"
#include "korvane/platform/core/rect_transform.h"
#include "korvane/ui/panels/ui_sub_panel_base.h"

namespace korvane {

namespace platform {
class Animator;
class CanvasGroup;
}  // namespace platform

/// Each layer is one container under the UI root. Only `Fixed` keeps to the device's safe area.
enum class UILayer { Fixed, Normal, Popup, Top, Block };

/// The base of every panel: a template named after its class, which `UIManager` loads, shows and hides.
///
/// A direct child named "Window" is scaled by the default animation, and only a panel that has one plays
/// its sounds. An override of `OnAwake`, `OnShow` or `OnHide` calls this class's first.
class UIPanelBase : public Component {
 public:
  enum class State { Showing, Show, Pause, Hiding, Hide };

  enum class AnimationType {
    None,
    /// A fade, and the window's scale.
    Default,
    /// The states "Show" and "Hide" of the panel's animator, which report their ends.
    Animator,
    /// The subclass animates, and calls `OnShowAnimationEnded` and `OnHideAnimationEnded` itself.
    CustomTween,
  };

  static constexpr auto ANI_NAME_SHOW = "Show";
  static constexpr auto ANI_NAME_HIDE = "Hide";
  static constexpr auto EVENT_SHOW_ENDED = "ShowEnded";
  static constexpr auto EVENT_HIDE_ENDED = "HideEnded";
  static constexpr auto AUDIO_SHOW = "Show01";
  static constexpr auto AUDIO_HIDE = "Hide01";

  static void Describe(Type<UIPanelBase>& type);

  virtual UILayer layer() const { return m_Layer; }
  virtual void setLayer(UILayer layer) { m_Layer = layer; }
  /// Whether showing a panel that is shown runs the show again.
  virtual bool allowForceShow() const { return m_AllowForceShow; }
  virtual void setAllowForceShow(bool allow) { m_AllowForceShow = allow; }
  /// Whether it survives a scene change.
  virtual bool dontDestroyOnClean() const { return m_DontDestroyOnClean; }
  virtual void setDontDestroyOnClean(bool keep) { m_DontDestroyOnClean = keep; }
  virtual AnimationType animationType() const { return m_AnimationType; }
  virtual void setAnimationType(AnimationType type) { m_AnimationType = type; }
  virtual std::string audioOnShow() const { return m_AudioOnShow; }
  virtual void setAudioOnShow(std::string sound) { m_AudioOnShow = std::move(sound); }
  virtual std::string audioOnHide() const { return m_AudioOnHide; }
  virtual void setAudioOnHide(std::string sound) { m_AudioOnHide = std::move(sound); }

  State state() const { return m_State; }
  /// True during the hide animation too.
  bool isShow() const { return gameObject().activeSelf(); }
  /// Added when it is missing.
  CanvasGroup& canvasGroup();
  Ref<Animator> animator() const;

  void HideSelf();
  void Pause() { OnPause(); }
  void Resume() { OnResume(); }
  void Refresh() { OnRefresh(); }

  /// Takes `EVENT_SHOW_ENDED` and `EVENT_HIDE_ENDED`, and ignores any other name.
  void StateMachineEventCallback(const std::string& eventName);

  /// Those that were below the panel when it was created.
  const std::vector<Ref<UISubPanelBase>>& subPanels() const { return m_SubPanels; }
  Ref<UISubPanelBase> FindSubPanel(const std::string& panelName) const;
  Ref<UISubPanelBase> ShowSubPanel(const std::string& panelName) const;
  void HideSubPanel(const std::string& subPanelName) const;

  template <class T>
  Ref<T> FindSubPanel() const {
    for (const Ref<UISubPanelBase>& subPanel : m_SubPanels) {
      if (Ref<T> match = subPanel.As<T>()) return match;
    }
    return nullptr;
  }
  template <class T>
  Ref<T> ShowSubPanel() const {
    const Ref<T> subPanel = FindSubPanel<T>();
    if (subPanel) subPanel->Show();
    return subPanel;
  }
  template <class T>
  void HideSubPanel() const {
    if (const Ref<T> subPanel = FindSubPanel<T>()) subPanel->Hide();
  }

  /// Each runs once, and is then forgotten. `UIPanelExtension` sets them in a chain.
  Action<> showStartedCallback;
  Action<> showEndedCallback;
  Action<> hideStartedCallback;
  Action<> hideEndedCallback;

  Event<> OnShowing;
  Event<> OnHiding;

 protected:
  /// The panel has just been loaded, and is inactive.
  virtual void OnAwake();
  virtual void OnShow();
  virtual void OnShowAnimationStarted() {}
  virtual void OnShowAnimationEnded();
  virtual void OnHide();
  virtual void OnHideAnimationStarted() {}
  virtual void OnHideAnimationEnded();
  /// After each `OnShow`.
  virtual void OnRefresh() {}
  virtual void OnPause();
  virtual void OnResume();

 private:
  friend class UIManager;

  void Awake() final;
  void InternalShow();
  void InternalHide() { OnHide(); }
  void StartShowAnimation();
  void StartHideAnimation();
  void PlaySound(const std::string& sound) const;

  UILayer m_Layer = UILayer::Normal;
  bool m_AllowForceShow = false;
  bool m_DontDestroyOnClean = false;
  AnimationType m_AnimationType = AnimationType::Default;
  std::string m_AudioOnShow = AUDIO_SHOW;
  std::string m_AudioOnHide = AUDIO_HIDE;

  bool m_IsCreated = false;
  State m_State = State::Hide;
  Ref<RectTransform> m_WindowTrans;
  std::vector<Ref<UISubPanelBase>> m_SubPanels;
};

}  // namespace korvane
