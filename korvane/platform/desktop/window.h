#pragma once

#include <memory>
#include <string>

#include "korvane/platform/core/loop.h"

namespace korvane::platform {

/// The game's screen on a desktop. While it lives it shows every frame, keeps `Screen` at its size and feeds
/// `Input`; closing it quits the application.
class Window {
 public:
  struct Options {
    std::string title = "Korvane";
    int width = 1280;
    int height = 720;
    /// Needs no display and takes no input. The same code draws, but only when a camera or
    /// `Display::Capture` asks for a picture.
    bool isHeadless = false;
  };

  /// Throws `InvalidOperationException` when there is no display to open it on.
  explicit Window(const Options& options);
  ~Window();

 private:
  class System;

  std::unique_ptr<System> m_System;
  Subscription m_Polling;
  Subscription m_QuitCheck;
  Subscription m_Drawing;
};

}  // namespace korvane::platform
