/*
 * Logs the service's reports, successes as information and failures as errors with their
 * description.
 */
#include "korvane/shell/environment/tap_tap_achievement_callback.h"

#include "korvane/platform/core/log.h"

namespace korvane {

void TapTapAchievementCallback::OnAchievementSDKInitSuccess() { Log::Info("TapTap成就系统初始化成功"); }

void TapTapAchievementCallback::OnAchievementSDKInitFail(const std::optional<StoreError>& error) {
  if (error) Log::Error("TapTap成就系统初始化失败：{}", error->description);
}

void TapTapAchievementCallback::OnAchievementStatusUpdate(const std::optional<Achievement>& bean,
                                                          const std::optional<StoreError>& error) {
  // Both lines below name the achievement, so a report without one is dropped, whatever error
  // comes with it.
  if (!bean) return;
  if (error) {
    Log::Error("TapTap成就【{} {} {}】状态更新失败：{}", bean->title, bean->id, bean->displayId,
               error->description);
  } else {
    Log::Info("TapTap成就【{}】状态更新成功", bean->title);
  }
}

}  // namespace korvane
