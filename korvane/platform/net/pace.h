#pragma once

#include <chrono>
#include <cstdint>

namespace korvane::platform {

/// The slowest that a transfer may go on at for long: a server that trickles a few bytes at a time would
/// otherwise hold a download, or a room's message, for ever. It is 8 kbit/s, a fifth of what the oldest
/// mobile data (GPRS) gives.
class Pace {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr double kSlowestBytesPerSecond = 1024;

  /// Whether a transfer that has moved `moved` bytes by now has gone on for `stallSeconds` at less than
  /// the slowest pace, on average since it last kept up that pace. With 0 seconds it never has.
  bool HasStalled(std::int64_t moved, double stallSeconds) {
    if (stallSeconds <= 0) return false;
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - m_Time).count();
    if (static_cast<double>(moved - m_Bytes) >= kSlowestBytesPerSecond * seconds) {
      m_Time = now;
      m_Bytes = moved;
      return false;
    }
    return seconds >= stallSeconds;
  }

 private:
  /// The last time at which the transfer had kept up the slowest pace, and how far it had moved by then.
  Clock::time_point m_Time = Clock::now();
  std::int64_t m_Bytes = 0;
};

}  // namespace korvane::platform
