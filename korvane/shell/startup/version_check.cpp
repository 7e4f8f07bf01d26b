/*
 * Compares the client's version with the one the gate names for its edition. MayGoOn awaits the
 * comparison, logs any error from it, and shows the forced update only for a client that is
 * behind. The window's buttons lead to the store or to the exit, and the caller learns from the
 * result whether to continue.
 */
#include "korvane/shell/startup/version_check.h"

#include "korvane/platform/core/application.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/core/version_number.h"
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
void UpdateAndQuit(int platform) {
  StorePage::Open(platform);
  CommonUtils::DelaySecondDoAction(kQuitDelaySeconds, &CommonUtils::QuitApplication);
}

void ShowForcedUpdate(int platform) {
  const std::string title = StringExtensions::Translate("提示");
  const std::string content = StringExtensions::Translate("客户端版本不匹配提示");
  const std::string quit = StringExtensions::Translate("退出游戏");
  // The editions without a store get one button, which quits. The others can choose between
  // updating and quitting.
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
  // Keeps the text of an error reply from being parsed as a version.
  if (!reply.isSuccess()) throw IOException(fmt::format("The gate answered {}.", reply.status));
  // Strictly lower, so a client equal to or newer than the gate's version passes.
  co_return VersionNumber::Parse(Application::version()) < VersionNumber::Parse(reply.text);
}

}  // namespace

Task<bool> VersionCheck::MayGoOn() {
  const int platform = GlobalDefine::GAME_PLATFORM;
  // Stays false when the check throws, which is what lets the client go on.
  bool isOutdated = false;
  try {
    isOutdated = co_await IsOutdated(platform);
  } catch (...) {
    Log::Error("检查客户端版本失败 {}", Errors::FullText());
  }
  // The window is not awaited, so false is returned while it is still open.
  if (isOutdated) ShowForcedUpdate(platform);
  co_return !isOutdated;
}

}  // namespace korvane
