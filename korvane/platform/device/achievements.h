/*
 * Defines the records and the callback interface through which an achievement service reports its
 * start-up and each status change.
 */
#pragma once

#include <optional>
#include <string>

#include "korvane/platform/core/base.h"

namespace korvane::platform {

struct Achievement {
  std::string id;
  std::string displayId;
  std::string title;
};

struct StoreError {
  std::string description;
};

/// What the store's achievement service reports to.
class IAchievementCallback {
 public:
  virtual ~IAchievementCallback() = default;

  virtual void OnAchievementSDKInitSuccess() = 0;
  virtual void OnAchievementSDKInitFail(const std::optional<StoreError>& error) = 0;
  // The types allow either argument to be empty, so an implementer must test each one before
  // reading it.
  virtual void OnAchievementStatusUpdate(const std::optional<Achievement>& bean,
                                         const std::optional<StoreError>& error) = 0;
};

}  // namespace korvane::platform
