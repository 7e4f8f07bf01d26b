/*
 * Turns the progress of an animator's states into the event names that a panel understands. The
 * animator drives both behaviours, and `Report` passes their event to the panel on the animator's
 * own object, where `StateMachineEventCallback` ends the show or hide.
 */
#include "korvane/ui/panels/ui_ended_behaviours.h"

#include <utility>

#include "korvane/ui/panels/ui_panel_base.h"

namespace korvane {
namespace {

void Report(const Animator& animator, const std::string& eventName) {
  if (const auto panel = animator.GetComponent<UIPanelBase>()) panel->StateMachineEventCallback(eventName);
}

}  // namespace

void UIShowEndedBehaviour::OnStateEnter(Animator&, const AnimatorStateInfo&) { m_HasSend = false; }

void UIShowEndedBehaviour::OnStateUpdate(Animator& animator, const AnimatorStateInfo& info) {
  // The time is tested first, so an update at 0.9 leaves the flag alone; the first at 1 or more
  // sets it and reports, and later ones find it set.
  if (info.normalizedTime >= 1 && !std::exchange(m_HasSend, true))
    Report(animator, UIPanelBase::EVENT_SHOW_ENDED);
}

void UIHideEndedBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
  Report(animator, UIPanelBase::EVENT_HIDE_ENDED);
}

}  // namespace korvane
