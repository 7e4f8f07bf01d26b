/*
 * Sets the screen's sleep timeout and passes work to the activity's UI thread.
 */
#include "korvane/shell/environment/system_utils.h"

namespace korvane {

void SystemUtils::setAutoSleep(bool autoSleep) {
  m_AutoSleep = autoSleep;
  Device::current().setSleepTimeout(autoSleep ? autoSleepTime : Device::kNeverSleep);
}

const std::shared_ptr<Activity>& SystemUtils::currentActivity() {
  // The static keeps the first answer, null included, for the rest of the process.
  static const std::shared_ptr<Activity> s_Activity = Device::current().activity();
  return s_Activity;
}

void SystemUtils::RunOnUiThread(std::function<void()> action) {
  if (!currentActivity()) throw MissingObjectException("This device has no activity.");
  currentActivity()->runOnUiThread(std::move(action));
}

}  // namespace korvane
