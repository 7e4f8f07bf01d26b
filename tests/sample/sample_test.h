#pragma once

#include <sys/wait.h>

#include <cstdlib>

#include "korvane/platform/core/files.h"
#include "tests/support/engine_test.h"

namespace korvane::test {

/// Drives the real program, as a process of its own.
class SampleTest : public EngineTest {
 protected:
  /// Runs it in the test's folder, without a display, and gives its exit status. `launcher` is a command
  /// that runs it, such as `timeout`.
  int RunSample(const std::string& flags, const std::string& launcher = "") {
    const std::string command =
        fmt::format("cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY {} '{}' --data-dir data {} 2>log",
                    tempFolder.string(), launcher, KORVANE_SAMPLE, flags);
    const int result = std::system(command.c_str());
    log = Files::ReadText(tempFolder / "log");
    return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  }

  /// Of the latest run.
  std::string log;
};

}  // namespace korvane::test
