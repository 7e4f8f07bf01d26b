#pragma once

#include "korvane/platform/device/device.h"

namespace korvane::platform {

/// A desktop: always online, no cut-outs, no on-screen keyboard, no splash screen of its own and no store.
class DesktopDevice : public Device {
 public:
  std::shared_ptr<Activity> activity() override;
  Reachability reachability() const override { return Reachability::ViaLocalNetwork; }
  Rect safeArea() const override { return Rect::FromMinMax({0, 0}, Screen::size()); }
  ScreenOrientation orientation() const override { return ScreenOrientation::Unknown; }
  std::optional<std::string> regionCode() const override;

  int sleepTimeout() const override { return m_SleepTimeout; }
  void setSleepTimeout(int seconds) override { m_SleepTimeout = seconds; }

  void OpenKeyboard() override {}
  void CloseKeyboard() override {}
  std::optional<KeyboardStatus> keyboardStatus() const override { return std::nullopt; }

  void OpenUrl(const std::string& url) override;
  void ShowStoreUpdateDialog(Action<> onCancel) override;

 private:
  int m_SleepTimeout = 0;
};

}  // namespace korvane::platform
