#pragma once

#include "korvane/platform/core/component.h"

namespace korvane {

/// Sets the frame rate and the quality level of a scene that measures performance.
class InitPerformanceTest : public Component {
 public:
  static void Describe(Type<InitPerformanceTest>& type);

  int targetFrameRate = 60;
  int quality = 0;

 private:
  void Start() override;
};

}  // namespace korvane
