/*
 * Takes a panel through its states. `UIManager` calls `InternalShow` and `InternalHide`; from
 * there `OnShow` and `OnHide` set the state and start the animation of the panel's type. Its end
 * comes back through `OnShowAnimationEnded` or `OnHideAnimationEnded`, called by a tween, by
 * `StateMachineEventCallback` or by a subclass, while the type `None` settles the state at once.
 * The object stays active until the hide has ended, which is what `isShow` reads.
 */
#include "korvane/ui/panels/ui_panel_base.h"

#include <utility>

#include "korvane/platform/media/animator.h"
#include "korvane/platform/media/audio_manager.h"
#include "korvane/platform/ui/canvas_group.h"
#include "korvane/ui/panels/panel_motion.h"
#include "korvane/ui/panels/ui_manager.h"
#include "korvane/util/game_object_extensions.h"

namespace korvane {
namespace {

/// The window settles a little after the fade has ended the show.
constexpr float kWindowShowSeconds = 0.3f;

// Empties the member before the call, so a callback can set its own successor without having it
// wiped afterwards.
void RunOnce(Action<>& callback) { std::exchange(callback, nullptr)(); }

}  // namespace

void UIPanelBase::Describe(Type<UIPanelBase>& type) { type.Method("HideSelf", &UIPanelBase::HideSelf); }

CanvasGroup& UIPanelBase::canvasGroup() {
  return *GameObjectExtensions::CheckComponent<CanvasGroup>(gameObject());
}

Ref<Animator> UIPanelBase::animator() const { return GetComponent<Animator>(); }

// Goes through the manager rather than `OnHide`, so that the panel also leaves the list of showing
// panels.
void UIPanelBase::HideSelf() { UIManager::Hide(*this); }

void UIPanelBase::StateMachineEventCallback(const std::string& eventName) {
  if (eventName == EVENT_SHOW_ENDED) OnShowAnimationEnded();
  if (eventName == EVENT_HIDE_ENDED) OnHideAnimationEnded();
}

Ref<UISubPanelBase> UIPanelBase::FindSubPanel(const std::string& panelName) const {
  for (const Ref<UISubPanelBase>& subPanel : m_SubPanels) {
    if (subPanel && subPanel->name() == panelName) return subPanel;
  }
  return nullptr;
}

Ref<UISubPanelBase> UIPanelBase::ShowSubPanel(const std::string& panelName) const {
  const Ref<UISubPanelBase> subPanel = FindSubPanel(panelName);
  if (subPanel) subPanel->Show();
  return subPanel;
}

void UIPanelBase::HideSubPanel(const std::string& subPanelName) const {
  if (const Ref<UISubPanelBase> subPanel = FindSubPanel(subPanelName)) subPanel->Hide();
}

void UIPanelBase::Awake() {
  // `UIManager::Adopt` reads this flag: a panel whose `Awake` has run is left inactive, any other
  // is activated so that it runs.
  m_IsCreated = true;
  gameObject().SetActive(false);
  m_WindowTrans = transform().Find(PanelMotion::kWindowName).As<RectTransform>();
  OnAwake();
}

void UIPanelBase::OnAwake() {
  // The panel itself is inactive by now, so the search has to include inactive objects.
  m_SubPanels = GetComponentsInChildren<UISubPanelBase>(/*includeInactive=*/true);
  for (const Ref<UISubPanelBase>& subPanel : m_SubPanels) subPanel->gameObject().SetActive(false);
}

void UIPanelBase::InternalShow() {
  OnShow();
  OnRefresh();
}

void UIPanelBase::OnShow() {
  // Undoes what the last `OnHide` switched off.
  canvasGroup().setBlocksRaycasts(true);
  m_State = State::Showing;
  gameObject().SetActive(true);
  // A forced show can come during the hide's fade. Left running, that fade would end in
  // `OnHideAnimationEnded` and deactivate the panel just shown.
  Tweens::Kill(canvasGroup());
  if (m_WindowTrans) Tweens::Kill(*m_WindowTrans);

  StartShowAnimation();
  PlaySound(audioOnShow());
  RunOnce(showStartedCallback);
  OnShowing.Invoke();
}

void UIPanelBase::StartShowAnimation() {
  switch (animationType()) {
    case AnimationType::None:
      m_State = State::Show;
      return RunOnce(showEndedCallback);
    case AnimationType::Default:
      if (m_WindowTrans) PanelMotion::Grow(*m_WindowTrans, kWindowShowSeconds);
      // The fade alone decides when the show ends: at 0.25 s, with 0.05 s of the window's 0.3 s
      // still to run.
      PanelMotion::FadeIn(canvasGroup()).OnComplete({this, &UIPanelBase::OnShowAnimationEnded});
      return OnShowAnimationStarted();
    case AnimationType::Animator:
      animator()->Play(ANI_NAME_SHOW);
      return OnShowAnimationStarted();
    case AnimationType::CustomTween:
      return OnShowAnimationStarted();
  }
}

void UIPanelBase::OnShowAnimationEnded() {
  m_State = State::Show;
  RunOnce(showEndedCallback);
}

void UIPanelBase::OnHide() {
  // Input stops here, at the start of the hide, though the panel can be seen until the animation
  // ends.
  canvasGroup().setBlocksRaycasts(false);
  m_State = State::Hiding;
  RunOnce(hideStartedCallback);
  OnHiding.Invoke();

  StartHideAnimation();
  PlaySound(audioOnHide());
}

void UIPanelBase::StartHideAnimation() {
  switch (animationType()) {
    case AnimationType::None:
      m_State = State::Hide;
      gameObject().SetActive(false);
      // The object is already inactive when this callback runs; after an animated hide it is still
      // active.
      return RunOnce(hideEndedCallback);
    case AnimationType::Default:
      // Stops a fade-in that is still running, whose end would set the state back to `Show` in the
      // middle of the hide.
      Tweens::Kill(canvasGroup());
      PanelMotion::FadeOut(canvasGroup()).OnComplete({this, &UIPanelBase::OnHideAnimationEnded});
      if (m_WindowTrans) PanelMotion::Shrink(*m_WindowTrans);
      return OnHideAnimationStarted();
    case AnimationType::Animator:
      animator()->Play(ANI_NAME_HIDE);
      return OnHideAnimationStarted();
    case AnimationType::CustomTween:
      return OnHideAnimationStarted();
  }
}

void UIPanelBase::OnHideAnimationEnded() {
  m_State = State::Hide;
  RunOnce(hideEndedCallback);
  gameObject().SetActive(false);
}

// Changes the state only; the object stays active and `isShow` stays true.
void UIPanelBase::OnPause() { m_State = State::Pause; }

void UIPanelBase::OnResume() {
  m_State = State::Show;
  OnRefresh();
}

// An empty name from `audioOnShow` or `audioOnHide` makes the panel silent.
void UIPanelBase::PlaySound(const std::string& sound) const {
  if (m_WindowTrans && !sound.empty()) AudioManager::PlaySound(sound);
}

}  // namespace korvane
