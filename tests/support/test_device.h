#pragma once

#include <string>
#include <vector>

#include "korvane/platform/device/device.h"

namespace korvane::test {

/// An activity whose answers a test sets. What is left unset throws, as a broken host would.
class TestActivity : public Activity {
 public:
  void runOnUiThread(std::function<void()> action) override { uiThreadWork.push_back(std::move(action)); }
  bool isSplashEnded() override { return splashEnded.value(); }
  void setSplashSkippable(bool skippable) override { splashSkippable = skippable; }
  int visibleFrameHeight() override { return frameHeight.value(); }

  std::vector<std::function<void()>> uiThreadWork;
  std::optional<bool> splashEnded = true;
  bool splashSkippable = false;
  std::optional<int> frameHeight;
};

/// A phone whose state a test sets, and which records what the game asks of it.
class TestDevice : public Device {
 public:
  std::shared_ptr<Activity> activity() override { return host; }
  Reachability reachability() const override { return network; }
  Rect safeArea() const override { return safe.value_or(Rect::FromMinMax({0, 0}, Screen::size())); }
  ScreenOrientation orientation() const override { return turned; }
  std::optional<std::string> regionCode() const override { return region; }
  int sleepTimeout() const override { return m_SleepTimeout; }
  void setSleepTimeout(int seconds) override { m_SleepTimeout = seconds; }
  void OpenKeyboard() override {
    if (hasKeyboard) keyboard = KeyboardStatus::Visible;
  }
  void CloseKeyboard() override { keyboard.reset(); }
  std::optional<KeyboardStatus> keyboardStatus() const override { return keyboard; }
  void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
  void ShowStoreUpdateDialog(Action<> onCancel) override { updateDialogs.push_back(std::move(onCancel)); }

  std::shared_ptr<TestActivity> host = std::make_shared<TestActivity>();
  Reachability network = Reachability::ViaLocalNetwork;
  std::optional<Rect> safe;
  ScreenOrientation turned = ScreenOrientation::Unknown;
  std::optional<std::string> region;
  bool hasKeyboard = false;
  std::optional<KeyboardStatus> keyboard;
  std::vector<std::string> openedUrls;
  /// The cancel action of each dialog shown.
  std::vector<Action<>> updateDialogs;

 private:
  int m_SleepTimeout = 0;
};

}  // namespace korvane::test
