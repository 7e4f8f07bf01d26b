#pragma once

#include <functional>

namespace korvane {

/// korvane-pack, for a game to build with the C++ components of its own, which its scenes and templates may
/// name: `registerComponents` is the function that registers them, as `Game::Options::registerComponents`.
/// Its messages begin with the program's own name. Gives the exit status.
///
///     int main(int argc, char** argv) { return korvane::PackTool(argc, argv, RegisterCardComponents); }
int PackTool(int argc, char** argv, const std::function<void()>& registerComponents = {});

}  // namespace korvane
