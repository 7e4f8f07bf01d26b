#pragma once

#include "korvane/platform/async/task.h"
#include "korvane/ui/scenes/splash_player.h"

namespace korvane {

/// Starts the splash chain once the operating system's own splash screen has gone. Put it before the steps in
/// the scene, so that it can hold them back.
class NativeSplashOptimizer : public Component {
 public:
  static void Describe(Type<NativeSplashOptimizer>& type);

  /// A host that cannot answer counts as having ended it.
  bool isNativeSplashEnded() const;

  Task<> PlayOptimizeSplash();

 private:
  void Awake() override;
  Task<> TakeOver();

  /// This edition only keeps it inactive.
  Ref<SplashPlayer> m_DefaultSplash;
  Ref<SplashPlayer> m_OptimizeSplash;
};

}  // namespace korvane
