#pragma once

#include "korvane/platform/media/animator.h"

namespace korvane {

// The reporters for a panel of the animation type `Animator`. On an object without a panel they do nothing.

/// For the state "Show": reports once for each stay, at the end of the first play-through.
class UIShowEndedBehaviour : public StateBehaviour {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& info) override;
  void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info) override;

 private:
  bool m_HasSend = false;
};

/// For the state "Hide": reports when the animator leaves it, so that state needs a "next".
class UIHideEndedBehaviour : public StateBehaviour {
 public:
  void OnStateExit(Animator& animator, const AnimatorStateInfo& info) override;
};

}  // namespace korvane
