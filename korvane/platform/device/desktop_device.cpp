#include "korvane/platform/device/desktop_device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "korvane/platform/core/log.h"
#include "korvane/platform/core/loop.h"

namespace korvane::platform {
namespace {

/// The window's thread is the main one, and no splash screen comes before it.
class DesktopActivity : public Activity {
 public:
  void runOnUiThread(std::function<void()> action) override { MainThread::Post(std::move(action)); }
  bool isSplashEnded() override { return true; }
  void setSplashSkippable(bool) override {}
  int visibleFrameHeight() override { return Screen::height(); }
};

}  // namespace

std::shared_ptr<Activity> DesktopDevice::activity() { return std::make_shared<DesktopActivity>(); }

std::optional<std::string> DesktopDevice::regionCode() const {
  for (const char* variable : {"LC_ALL", "LANG"}) {
    const char* value = std::getenv(variable);
    const std::string_view locale = value ? value : "";  // Such as "zh_CN.UTF-8".
    const std::size_t separator = locale.find('_');
    if (separator != std::string_view::npos && separator + 2 < locale.size()) {
      return std::string(locale.substr(separator + 1, 2));
    }
  }
  return std::nullopt;
}

void DesktopDevice::OpenUrl(const std::string& url) {
  // The address is one argument and meets no shell. It must not pass for an option either.
  std::string program = "xdg-open";
  std::string address = url;
  char* arguments[] = {program.data(), address.data(), nullptr};
  pid_t child = 0;
  if (url.empty() || url.starts_with('-') ||
      posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
    Log::Warning("Cannot open \"{}\" in the browser.", url);
    return;
  }
  Loop::Schedule(FramePhase::EndOfFrame, [child] { return waitpid(child, nullptr, WNOHANG) != 0; });
}

void DesktopDevice::ShowStoreUpdateDialog(Action<>) {
  Log::Warning("A desktop has no store to update the game from.");
}

}  // namespace korvane::platform
