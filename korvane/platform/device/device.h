#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "korvane/platform/core/delegate.h"
#include "korvane/platform/core/math.h"

namespace korvane::platform {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalNetwork };

enum class ScreenOrientation {
  Unknown,
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

/// What the player has done with the on-screen keyboard.
enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };

/// The Android activity that hosts the game. Any of its calls may throw.
class Activity {
 public:
  virtual ~Activity() = default;

  /// `action` must not touch engine objects.
  virtual void runOnUiThread(std::function<void()> action) = 0;
  /// Whether the operating system's own splash screen has gone.
  virtual bool isSplashEnded() = 0;
  virtual void setSplashSkippable(bool skippable) = 0;
  /// The pixels of the game's view that the on-screen keyboard leaves free.
  virtual int visibleFrameHeight() = 0;
};

/// What a phone supplies and a desktop only stands in for.
class Device {
 public:
  static constexpr int kNeverSleep = -1;

  virtual ~Device() = default;

  /// A `DesktopDevice`, until another is installed.
  static Device& current();
  static void Install(std::shared_ptr<Device> device);

  virtual std::shared_ptr<Activity> activity() = 0;
  virtual Reachability reachability() const = 0;
  /// In screen pixels.
  virtual Rect safeArea() const = 0;
  virtual ScreenOrientation orientation() const = 0;
  /// Two letters, such as "CN"; nothing when the device does not tell.
  virtual std::optional<std::string> regionCode() const = 0;

  /// Seconds without input until the screen may sleep, or `kNeverSleep`.
  virtual int sleepTimeout() const = 0;
  virtual void setSleepTimeout(int seconds) = 0;

  /// A text field calls these as it gains and loses the focus.
  virtual void OpenKeyboard() = 0;
  virtual void CloseKeyboard() = 0;
  /// Nothing on a device that has shown no on-screen keyboard.
  virtual std::optional<KeyboardStatus> keyboardStatus() const = 0;
  bool isKeyboardVisible() const { return keyboardStatus() == KeyboardStatus::Visible; }

  /// Opens the address in the system browser.
  virtual void OpenUrl(const std::string& url) = 0;
  /// Shows the store's own dialog for updating the game.
  virtual void ShowStoreUpdateDialog(Action<> onCancel) = 0;
};

/// The size of what the game draws on, in pixels. The window keeps it up to date.
class Screen {
 public:
  static int width() { return s_Width; }
  static int height() { return s_Height; }
  static Vector2 size() { return {s_Width, s_Height}; }

  /// Neither side is ever below 1.
  static void SetSize(int width, int height);

 private:
  static inline int s_Width = 1280;
  static inline int s_Height = 720;
};

}  // namespace korvane::platform
