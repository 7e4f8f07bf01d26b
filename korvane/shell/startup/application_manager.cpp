/*
 * Applies process-wide settings when the component starts, and ties the window's title to the
 * language for as long as the component lives.
 */
#include "korvane/shell/startup/application_manager.h"

#include <algorithm>
#include <limits>

#include "korvane/platform/core/application.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/localization/localization.h"
#include "korvane/scripthost/json/object_mapper.h"
#include "korvane/shell/environment/developer_config_manager.h"
#include "korvane/shell/environment/global_define.h"
#include "korvane/shell/environment/native_api.h"

namespace korvane {
namespace {

constexpr int kFrameRate = 40;

// Values beyond the range of int stop at its nearest end instead of wrapping: 3000000000 becomes
// 2147483647. Values that fit are logged too.
int ClampToInt(std::int64_t value) {
  using Limits = std::numeric_limits<int>;
  const int clamped = static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
  Log::Info("JSON: the 64-bit number {} is read as {}.", value, clamped);
  return clamped;
}

}  // namespace

void ApplicationManager::Start() {
  const int developerRate = DeveloperConfigManager::GetValue<int>("targetFrameRate");
  Application::vSyncCount = 0;
  // A developer's rate of 0 means none is set.
  Application::targetFrameRate = developerRate != 0 ? developerRate : kFrameRate;

  Localization::onLanguageChanged.Add({this, &ApplicationManager::ChangeWindowTitle});
  // Sets the title for the language already in use, before any change is reported.
  ChangeWindowTitle();

  ObjectMapper::RegisterImporter<std::int64_t, int>(ClampToInt);
}

void ApplicationManager::OnDestroy() {
  // Takes the same object and method as Add, so that no language change reaches a destroyed
  // component.
  Localization::onLanguageChanged.Remove({this, &ApplicationManager::ChangeWindowTitle});
}

void ApplicationManager::ChangeWindowTitle() {
  NativeAPI::SetWindowTitle(Localization::appName() +
                            (GlobalDefine::useDevelopStableServer() ? "_stable" : ""));
}

}  // namespace korvane
