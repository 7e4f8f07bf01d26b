/*
 * Applies the scene's frame rate and quality level once, when the component starts.
 */
#include "korvane/shell/environment/init_performance_test.h"

#include "korvane/platform/core/application.h"
#include "korvane/platform/core/type.h"

namespace korvane {

void InitPerformanceTest::Describe(Type<InitPerformanceTest>& type) {
  type.Field("targetFrameRate", &InitPerformanceTest::targetFrameRate)
      .Field("quality", &InitPerformanceTest::quality);
}

void InitPerformanceTest::Start() {
  // Vertical sync goes off so that the display's rate does not govern the frames.
  Application::vSyncCount = 0;
  Application::targetFrameRate = targetFrameRate;
  Application::qualityLevel = quality;
}

}  // namespace korvane
