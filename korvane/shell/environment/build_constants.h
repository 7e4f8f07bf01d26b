/*
 * Holds fixed facts about the build as compile-time constants, so reading them needs no set-up and
 * no run-time state.
 */
#pragma once

#include <chrono>
#include <string_view>

namespace korvane {

/// The stamp of this build.
class BuildConstants {
 public:
  enum class ReleaseType { None, Develop, SteamDemoTest, SteamTest, WeGameTest };
  enum class Platform { None, PC };
  enum class Architecture { None, Windows_x86 };
  enum class Distribution { None };

  static constexpr std::string_view version = "1.0.6";
  static constexpr ReleaseType releaseType = ReleaseType::WeGameTest;
  static constexpr Platform platform = Platform::PC;
  static constexpr Architecture architecture = Architecture::Windows_x86;
  static constexpr Distribution distribution = Distribution::None;

  /// In no particular time zone.
  static constexpr auto buildDate = [] {
    using namespace std::chrono;
    // The sum takes the finest unit among its terms, so it counts nanoseconds, and the last term
    // adds 0.3985186 seconds.
    return local_days(2022y / June / 16) + 14h + 20min + 51s + 398'518'600ns;
  }();
};

}  // namespace korvane
