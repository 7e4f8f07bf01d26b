#pragma once

#include <functional>
#include <memory>

#include "korvane/platform/device/device.h"

namespace korvane {

/// The phone's activity and its screen sleep.
class SystemUtils {
 public:
  /// Seconds without input until the screen may sleep. It applies when `autoSleep` is next set.
  static inline int autoSleepTime = 20;

  /// The start-up hook: applies `autoSleep`, which keeps the screen awake unless it has been set.
  static void AutoInit() { setAutoSleep(m_AutoSleep); }

  static bool autoSleep() { return m_AutoSleep; }
  static void setAutoSleep(bool autoSleep);

  /// Taken from the device at first use. Null where there is none.
  static const std::shared_ptr<Activity>& currentActivity();

  /// `action` must not touch engine objects. Throws `MissingObjectException` without an activity.
  static void RunOnUiThread(std::function<void()> action);

  /// This edition's store takes no review requests.
  static void RequestStoreReview() {}

 private:
  static inline bool m_AutoSleep = false;
};

}  // namespace korvane
