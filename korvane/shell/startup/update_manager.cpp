/*
 * Runs the update as a chain of tasks: version check, catalogs, download size, download, preload
 * and "Home". An error while the content is checked or downloaded goes to OfferRetry, which waits
 * for the player and then starts CheckContent again with the same panel. Later loads that fail can
 * share the same question through AskToRetry. The state they share is s_RetryAnswer, which is set
 * while a retry window is open.
 */
#include "korvane/shell/startup/update_manager.h"

#include <cmath>

#include "korvane/online/protobuf/task_extensions.h"
#include "korvane/online/services/network_state_checker.h"
#include "korvane/platform/async/timers.h"
#include "korvane/platform/content/content.h"
#include "korvane/platform/core/log.h"
#include "korvane/shell/startup/preload_manager.h"
#include "korvane/shell/startup/version_check.h"
#include "korvane/ui/overlays/block_panel.h"
#include "korvane/ui/overlays/loading_panel.h"
#include "korvane/ui/overlays/message_box.h"
#include "korvane/ui/panels/ui_manager.h"
#include "korvane/ui/scenes/scene_loader.h"
#include "korvane/util/common_utils.h"
#include "korvane/util/string_extensions.h"

namespace korvane {
namespace {

constexpr int kPauseMilliseconds = 500;

std::string Translate(std::string_view text, std::string_view subfix = {}) {
  return StringExtensions::Translate(text, {}, subfix);
}

/// Shows a download's progress in each frame, and its speed once a second.
Subscription ShowProgress(const ContentHandle<>& download, const Ref<LoadingPanel>& panel) {
  // The count starts half-way, so that the first figure does not take a whole second to appear.
  return Timers::EveryFrame([download, panel, secondTime = 0.5f,
                             oldDownloadedBytes = std::int64_t()]() mutable {
    const DownloadStatus status = download.status();
    secondTime += Time::deltaTime();
    if (secondTime >= 1) {
      // The status counts bytes from the start, so the difference from the previous sample is what
      // came in between. Totals of 3 MB and then 5 MB show 2 MB per second.
      const std::int64_t bytes =
          status.downloadedBytes - std::exchange(oldDownloadedBytes, status.downloadedBytes);
      panel->SetSubContent(Translate("下载速度", UpdateManager::SizeConvert(bytes) + "/" + Translate("秒")));
      secondTime = 0;
    }
    panel->LerpProgress(status.share());
  });
}

}  // namespace

void UpdateManager::Describe(Type<UpdateManager>& type) {
  type.Method("CheckUpdate", &UpdateManager::CheckUpdate);
}

Task<> UpdateManager::CheckVersionAndContent() {
  // When the answer is false, the version check has put up its own window and the chain stops
  // here.
  if (co_await VersionCheck::MayGoOn()) CheckContent(co_await UIManager::ShowAsync<LoadingPanel>());
}

Task<> UpdateManager::CheckContent(Ref<LoadingPanel> loadingPanel) {
  loadingPanel->SetContent(Translate("检查更新资源中", "..."));
  // Each retry comes through here again, so the bar of a failed download is hidden until the next
  // one begins.
  loadingPanel->progressbar->gameObject().SetActive(false);
  try {
    co_await Content::InitializeAsync();
    co_await UpdateCatalogs();

    // Collected after the catalogs are updated, so that keys from a new catalog are counted as
    // well. A key that several locators hold is listed several times.
    Keys keys;
    for (const ResourceLocator& locator : Content::resourceLocators())
      keys.insert(keys.end(), locator.keys.begin(), locator.keys.end());
    BeginDownload(keys, co_await TaskExtensions::Timeout(Content::GetDownloadSizeAsync(keys), timeout));
  } catch (...) {
    // A catch block cannot contain co_await, so the waiting happens in a task of its own.
    OfferRetry(std::current_exception(), loadingPanel);
  }
}

Task<> UpdateManager::UpdateCatalogs() {
  std::vector<std::string> catalogs;
  try {
    catalogs = co_await TaskExtensions::Timeout(Content::CheckForCatalogUpdates(), timeout);
  } catch (const TimeoutException&) {
    // A timeout reaches CheckContent and leads to the retry window. Any other failure of the check
    // leaves `catalogs` empty, which skips the update below.
    throw;
  } catch (...) {
    // An installed game starts without its servers. The line tells that from a server with nothing new.
    Log::Warning("The check for a content update failed, and the installed content is used. {}",
                 Errors::Message());
  }
  if (!catalogs.empty()) co_await TaskExtensions::Timeout(Content::UpdateCatalogs(catalogs), timeout);
}

// A size of zero or less enters the game at once. Only carrier data makes the player confirm the
// size first; every other network state starts the download directly.
void UpdateManager::BeginDownload(const Keys& keys, std::int64_t size) {
  if (size <= 0) {
    EnterGame();
  } else if (NetworkStateChecker::currentNetworkState() != NetworkState::ConnectedViaCarrierData) {
    OnConfirmUpdate(keys);
  } else {
    // The button's lambda copies the keys, because it is pressed after this call has returned.
    MessageBox::ShowWindow(
        Translate("提示"), StringExtensions::TranslateFormat("更新资源时使用流量提示", SizeConvert(size)),
        [keys] { OnConfirmUpdate(keys); }, &CommonUtils::QuitApplication)
        .SetButtonText(Translate("确定"), Translate("退出游戏"));
  }
}

Task<> UpdateManager::OnConfirmUpdate(Keys keys) {
  // Relies on the panel that CheckVersionAndContent has shown.
  const Ref<LoadingPanel> loadingPanel = UIManager::FindPanel<LoadingPanel>();
  loadingPanel->progressbar->gameObject().SetActive(true);
  const ContentHandle<> dHandle = Content::DownloadDependenciesAsync(keys);
  loadingPanel->SetContent(Translate("更新资源大小", SizeConvert(dHandle.totalBytes)));
  loadingPanel->SetProgress(0);
  loadingPanel->SetSubContent("");

  const Subscription progress = ShowProgress(dHandle, loadingPanel);
  // Waits for the end without awaiting the task itself, which would throw on a failed download and
  // skip the Dispose below.
  co_await Tasks::WaitUntil([task = dHandle.task] { return task.isDone(); });
  progress.Dispose();
  if (dHandle.task.error()) {
    OfferRetry(dHandle.task.error(), loadingPanel);
    co_return;
  }

  // The last bytes may have come after the last sample.
  loadingPanel->LerpProgress(dHandle.status().share());
  // Keeps the final progress in view for half a second before the text changes.
  co_await Tasks::Delay(kPauseMilliseconds);
  loadingPanel->SetContent(Translate("资源更新完成"));
  EnterGame();
}

// The retry starts again from the content's initialization, not from the step that failed.
Task<> UpdateManager::OfferRetry(std::exception_ptr error, Ref<LoadingPanel> loadingPanel) {
  co_await AskToRetry(std::move(error));
  CheckContent(loadingPanel);
}

void UpdateManager::AskOnFailedDownloads() { Content::downloadFailed = &UpdateManager::AskToRetry; }

Task<> UpdateManager::AskToRetry(std::exception_ptr error) {
  const bool isTimeout = Errors::Is<TimeoutException>(error);
  // A stalled download's error names the file and its URL.
  Log::Error("{}", isTimeout ? "热更资源下载超时: " + Errors::Message(error) : Errors::FullText(error));
  // The window shows the message of the failure that opened it; those that join later appear only
  // in the log.
  if (!s_RetryAnswer)
    s_RetryAnswer = ShowRetryWindow(isTimeout ? Translate("请求超时") : Errors::Message(error));
  // A copy, because ShowRetryWindow empties s_RetryAnswer while this task may still be waiting.
  const Task<> answer = *s_RetryAnswer;
  co_await answer;
}

Task<> UpdateManager::ShowRetryWindow(std::string content) {
  // A scene's transition covers the screen, windows too, while it loads.
  const Ref<BlockPanel> blocker =
      UIManager::IsPanelShow<BlockPanel>() ? UIManager::FindPanel<BlockPanel>() : nullptr;
  if (blocker) blocker->FadeOut();

  // Copies of the source share one state, so the result set by the button is seen by the wait
  // below. Quitting sets none.
  const TaskSource<> retry;
  MessageBox::ShowWindow(
      Translate("检查更新失败"), content, [retry] { retry.SetResult(); }, &CommonUtils::QuitApplication)
      .SetButtonText(Translate("重试"), Translate("退出游戏"));
  co_await Tasks::WaitUntil([retry] { return retry.task().isDone(); });
  // Cleared before the fade, so that a failure during it opens a new window instead of taking an
  // answer already given.
  s_RetryAnswer.reset();
  if (blocker) co_await UIManager::Show<BlockPanel>()->FadeInAsync(1, false);
}

// PreloadAsync logs its errors and does not throw, so "Home" is loaded even after a failed
// preload.
Task<> UpdateManager::EnterGame() {
  co_await PreloadManager::PreloadAsync();
  UIManager::Hide<LoadingPanel>();
  co_await Tasks::Delay(kPauseMilliseconds);
  SceneLoader::LoadScene("Home");
}

// Kilobytes are rounded down, so 1000 bytes give "0KB". From 1024 KB on, megabytes are rounded to
// two decimals: 1600000 bytes are 1562 KB and give "1.53MB".
std::string UpdateManager::SizeConvert(std::int64_t bytes) {
  constexpr std::int64_t kKilo = 1024;
  const std::int64_t kb = bytes / kKilo;
  if (kb < kKilo) return fmt::format("{}KB", kb);
  return fmt::format("{}MB", std::round(static_cast<double>(kb) / kKilo * 100) / 100);
}

}  // namespace korvane
