/*
 * Turns an edition's number into a way to update: a dialog of the device, or a URL made from the
 * deployment's settings.
 */
#include "korvane/shell/startup/store_page.h"

#include <string>
#include <string_view>

#include "korvane/platform/core/application.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/device/device.h"
#include "korvane/shell/environment/global_define.h"
#include "korvane/util/common_utils.h"

namespace korvane {
namespace {

/// `base` is the deployment's setting, with or without a slash at its end.
void OpenPage(std::string_view setting, const std::string& base, const std::string& path = {}) {
  if (base.empty()) return Log::Warning("The store cannot be opened: the setting {} is missing.", setting);
  // Keeps one slash at the joint: "base/" and "/store" give "base/store". The test for an empty
  // path matters because substr(1) throws on an empty string; the base is then opened unchanged.
  Device::current().OpenUrl(base.ends_with('/') && !path.empty() ? base + path.substr(1) : base + path);
}

}  // namespace

void StorePage::Open(int platform) {
  const DeploymentSettings& settings = Application::deployment();
  switch (platform) {
    case kTapTap:
      return Device::current().ShowStoreUpdateDialog(&CommonUtils::QuitApplication);
    case kGooglePlay:
      return OpenPage("googlePlayUrl", settings.googlePlayUrl,
                      "/store/apps/details?id=" + Application::identifier());
    case kAppStore:
      if (!GlobalDefine::isOversea()) OpenPage("appStoreUrl", settings.appStoreUrl);
      return;
    default:
      // Desktop editions and unknown numbers end here.
      return;
  }
}

}  // namespace korvane
