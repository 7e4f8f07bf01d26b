#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "korvane/platform/core/files.h"
#include "tests/support/engine_test.h"

namespace korvane::test {

/// Drives the real program, as a process of its own.
class SampleTest : public EngineTest {
 protected:
  /// Runs it in the test's folder, without a display, and gives its exit status. `launcher` is a command
  /// that runs it, such as `timeout`.
  int RunSample(const std::string& flags, const std::string& launcher = "") {
    const int result = std::system(Command("", flags, launcher).c_str());
    log = Files::ReadText(tempFolder / "log");
    return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  }

  /// Starts it as `RunSample` does, but without waiting. Signals reach the program itself, with their
  /// default handling, as they would from a terminal.
  pid_t StartSample(const std::string& flags) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    const std::string command = Command("exec", flags);
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawn(&pid, "/bin/sh", nullptr, &attributes, const_cast<char**>(argv), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) throw IOException(fmt::format("The sample did not start: {}", std::strerror(error)));
    return pid;
  }

  /// Waits for one that `StartSample` started: its exit status, or -1 when a signal ended it.
  int FinishSample(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    log = Files::ReadText(tempFolder / "log");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  /// Of the latest run.
  std::string log;

 private:
  std::string Command(std::string_view exec, const std::string& flags, std::string_view launcher = "") const {
    return fmt::format("cd '{}' && {} env -u DISPLAY -u WAYLAND_DISPLAY {} '{}' --data-dir data {} 2>log",
                       tempFolder.string(), exec, launcher, KORVANE_SAMPLE, flags);
  }
};

}  // namespace korvane::test
