#include "korvane/shell/startup/version_check.h"

#include <charconv>

#include "korvane/platform/core/application.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/net/http.h"
#include "korvane/shell/environment/global_define.h"
#include "korvane/shell/startup/store_page.h"
#include "korvane/ui/overlays/message_box.h"
#include "korvane/util/common_utils.h"
#include "korvane/util/string_extensions.h"

namespace korvane {
namespace {

constexpr int kGateTimeoutSeconds = 5;
/// Time for the store to come up before the game goes.
constexpr float kQuitDelaySeconds = 0.5f;
constexpr auto kUnreadable = "A version is two to four numbers with dots between them.";

/// One part of a version: a number, with white space around it and nothing else.
int ParseNumber(std::string_view part) {
  constexpr auto kSpace = " \t\r\n";
  const std::size_t first = part.find_first_not_of(kSpace);
  if (first == std::string_view::npos) throw FormatException(kUnreadable);
  part = part.substr(first, part.find_last_not_of(kSpace) + 1 - first);

  int number = 0;
  const auto [end, error] = std::from_chars(part.begin(), part.end(), number);
  if (error != std::errc() || end != part.end() || part.starts_with('-')) throw FormatException(kUnreadable);
  return number;
}

void UpdateAndQuit(int platform) {
  StorePage::Open(platform);
  CommonUtils::DelaySecondDoAction(kQuitDelaySeconds, &CommonUtils::QuitApplication);
}

void ShowForcedUpdate(int platform) {
  const std::string title = StringExtensions::Translate("提示");
  const std::string content = StringExtensions::Translate("客户端版本不匹配提示");
  const std::string quit = StringExtensions::Translate("退出游戏");
  if (platform == StorePage::kFirstDesktop || platform == StorePage::kSecondDesktop) {
    MessageBox::ShowWindow(title, content, &CommonUtils::QuitApplication)
        .SetType(MessageBoxType::Hint)
        .SetButtonText(quit);
  } else {
    MessageBox::ShowWindow(
        title, content, [platform] { UpdateAndQuit(platform); }, &CommonUtils::QuitApplication)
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
  Version version;
  while (true) {
    const std::size_t dot = text.find('.');
    version.push_back(ParseNumber(text.substr(0, dot)));
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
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
