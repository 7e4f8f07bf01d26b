#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace korvane::sample {

/// What the command line asks for.
struct Options {
  /// Gives nothing once it has printed the help. Throws `ArgumentException` for a bad flag.
  static std::optional<Options> Parse(int argc, char** argv);

  bool isHeadless = false;
  /// Each of these is empty unless given.
  std::filesystem::path dataFolder;
  std::filesystem::path screenshot;
  std::filesystem::path settings;
  std::string scene;
  std::string untilScene;
  std::optional<double> seconds;
};

}  // namespace korvane::sample
