#pragma once

#include <string>

// What only the desktop editions do. In this edition each does nothing, and says so by giving false.

namespace korvane {

class NativeAPI {
 public:
  static bool SetWindowTitle(const std::string& /*title*/) { return false; }
};

class TaskbarIconFlasher {
 public:
  static bool Flash() { return false; }
};

}  // namespace korvane
