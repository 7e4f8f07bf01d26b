#pragma once

#include <string>

#include "korvane/platform/core/component.h"
#include "korvane/platform/core/event.h"
#include "korvane/platform/core/loop.h"

namespace korvane {

namespace platform {
class CanvasGroup;
class VideoPlayer;
}  // namespace platform

/// One step of the splash chain. It begins when its object first becomes active: it fades in, plays the video
/// on or below it, ends after its time or at a key press, and fades out. All of it runs on scaled time.
class SplashPlayer : public Component {
 public:
  static void Describe(Type<SplashPlayer>& type);

  /// Raised once the step has faded out, before what follows it.
  Event<>& onEnded() { return m_OnEnded; }

  float duration = 3;
  /// Whether the video's length takes the place of `duration`.
  bool useVideoDuration = false;
  /// Seconds until a key press can end the step.
  float skipableTiming = 1.5f;
  Ref<SplashPlayer> nextPlayer;
  /// Loaded when there is no next step.
  std::string nextScene;

 private:
  void Awake() override;
  void Update() override;
  void End();
  void HandOver();

  Event<> m_OnEnded;
  Ref<VideoPlayer> m_VideoPlayer;
  Ref<CanvasGroup> m_CanvasGroup;
  bool m_Skipable = false;
  Subscription m_EndAction;
  Subscription m_SkipableAction;
};

}  // namespace korvane
