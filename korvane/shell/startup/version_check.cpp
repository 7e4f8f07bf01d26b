#include "korvane/shell/startup/version_check.h"

#include <charconv>

#include "korvane/platform/core/application.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/device/device.h"
#include "korvane/platform/net/http.h"
#include "korvane/shell/environment/global_define.h"
#include "korvane/ui/overlays/message_box.h"
#include "korvane/util/common_utils.h"
#include "korvane/util/string_extensions.h"

namespace korvane {
namespace {

constexpr int kGateTimeoutSeconds = 5;
/// Time for the store to come up before the game goes.
constexpr float kQuitDelaySeconds = 0.5f;

enum GamePlatform { kFirstDesktop = 1, kSecondDesktop, kTapTap, kGooglePlay, kAppStore };

void OpenStorePage(std::string_view setting, const std::string& base, const std::string& path = {}) {
  if (base.empty()) return Log::Warning("The store cannot be opened: the setting {} is missing.", setting);
  Device::current().OpenUrl(base.ends_with('/') && !path.empty() ? base + path.substr(1) : base + path);
}

void GoToStore(int platform) {
  const DeploymentSettings& settings = Application::deployment();
  if (platform == kTapTap) Device::current().ShowStoreUpdateDialog(&CommonUtils::QuitApplication);
  if (platform == kGooglePlay) {
    OpenStorePage("googlePlayUrl", settings.googlePlayUrl,
                  "/store/apps/details?id=" + Application::identifier());
  }
  if (platform == kAppStore && !GlobalDefine::isOversea()) OpenStorePage("appStoreUrl", settings.appStoreUrl);
  CommonUtils::DelaySecondDoAction(kQuitDelaySeconds, &CommonUtils::QuitApplication);
}

void ShowForcedUpdate(int platform) {
  const std::string title = StringExtensions::Translate("提示");
  const std::string content = StringExtensions::Translate("客户端版本不匹配提示");
  const std::string quit = StringExtensions::Translate("退出游戏");
  if (platform == kFirstDesktop || platform == kSecondDesktop) {
    MessageBox::ShowWindow(title, content, &CommonUtils::QuitApplication)
        .SetType(MessageBoxType::Hint)
        .SetButtonText(quit);
  } else {
    MessageBox::ShowWindow(
        title, content, [platform] { GoToStore(platform); }, &CommonUtils::QuitApplication)
        .SetButtonText(StringExtensions::Translate("前往更新"), quit);
  }
}

Task<bool> IsOutdated(int platform) {
  const HttpResponse reply = co_await Http::Send({
      .url = fmt::format("{}/serverConfig/appVersion?platform={}", GlobalDefine::apiUrl(), platform),
      .timeoutSeconds = kGateTimeoutSeconds,
  });
  if (!reply.isSuccess()) throw IOException(fmt::format("The gate answered {}.", reply.status));
  co_return VersionCheck::Parse(Application::version()) < VersionCheck::Parse(reply.text);
}

}  // namespace

VersionCheck::Version VersionCheck::Parse(std::string_view text) {
  constexpr auto kSpace = " \t\r\n";
  constexpr auto kUnreadable = "A version is two to four numbers with dots between them.";
  Version version;
  for (std::size_t dot = 0; dot != std::string_view::npos; text.remove_prefix(dot + 1)) {
    dot = text.find('.');
    std::string_view part = text.substr(0, dot);
    part = part.substr(0, part.find_last_not_of(kSpace) + 1);
    part.remove_prefix(std::min(part.find_first_not_of(kSpace), part.size()));

    const auto [end, error] = std::from_chars(part.begin(), part.end(), version.emplace_back());
    if (error != std::errc() || end != part.end() || part.starts_with('-'))
      throw FormatException(kUnreadable);
  }
  if (version.size() < 2 || version.size() > 4) throw FormatException(kUnreadable);
  return version;
}

Task<bool> VersionCheck::MayGoOn() {
  const int platform = GlobalDefine::GAME_PLATFORM;
  bool isOutdated = false;
  try {
    isOutdated = co_await IsOutdated(platform);
  } catch (...) {
    Log::Error("检查客户端版本失败 {}", Errors::FullText());
  }
  if (isOutdated) ShowForcedUpdate(platform);
  co_return !isOutdated;
}

}  // namespace korvane
