#pragma once

#include "korvane/platform/device/achievements.h"

namespace korvane {

/// Writes what the store's achievement service reports to the log.
class TapTapAchievementCallback : public IAchievementCallback {
 public:
  void OnAchievementSDKInitSuccess() override;
  void OnAchievementSDKInitFail(const std::optional<StoreError>& error) override;
  void OnAchievementStatusUpdate(const std::optional<Achievement>& bean,
                                 const std::optional<StoreError>& error) override;
};

}  // namespace korvane
