#pragma once

#include <optional>
#include <string>
#include <vector>

#include "korvane/platform/async/task.h"
#include "korvane/platform/core/component.h"

namespace korvane {

class LoadingPanel;

/// Of the start scene: leads from the splash to "Home". It checks the client's version, brings the content up
/// to date behind the loading screen, and lets the player retry or quit when that fails.
class UpdateManager : public Component {
 public:
  /// Seconds by the wall clock for each of the catalog check, the catalog update and the size query.
  static constexpr float timeout = 10;

  static void Describe(Type<UpdateManager>& type);

  /// Bind it to an event of the start scene, such as the last splash step's end.
  void CheckUpdate() { CheckVersionAndContent(); }

  /// Such as "1023KB" or "1.5MB".
  static std::string SizeConvert(std::int64_t bytes);

  /// Start-up hook: a later load whose download fails, such as that of a damaged cached scene while the
  /// server cannot be reached, asks the player as the update does, and downloads again on "Retry".
  static void AskOnFailedDownloads();

 private:
  using Keys = std::vector<std::string>;

  static Task<> CheckVersionAndContent();
  static Task<> CheckContent(Ref<LoadingPanel> loadingPanel);
  static Task<> UpdateCatalogs();
  static void BeginDownload(const Keys& keys, std::int64_t size);
  static Task<> OnConfirmUpdate(Keys keys);
  static Task<> OfferRetry(std::exception_ptr error, Ref<LoadingPanel> loadingPanel);
  /// Logs the error, and ends once the player has chosen to try again; "Quit" quits. Failures that come
  /// while the window is open wait for the same answer.
  static Task<> AskToRetry(std::exception_ptr error);
  static Task<> ShowRetryWindow(std::string content);

  static inline std::optional<Task<>> s_RetryAnswer;
  static Task<> EnterGame();
};

}  // namespace korvane
