#pragma once

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "korvane/platform/core/errors.h"

namespace korvane::sample {

/// Reads the command line into the options of `app`, for the sample's programs. False once it has printed the
/// help; throws `ArgumentException` for a bad flag.
inline bool ParseFlags(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
    return true;
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return false;
  } catch (const CLI::ParseError& error) {
    throw ArgumentException(std::string(error.what()) + " (see --help)");
  }
}

}  // namespace korvane::sample
