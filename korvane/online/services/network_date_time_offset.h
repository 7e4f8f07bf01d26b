#pragma once

#include "korvane/platform/async/task.h"

namespace korvane {

/// A moment, and the offset from UTC at which it is told.
struct DateTimeOffset {
  /// The years 1 to 9999.
  static constexpr std::int64_t kMin = -62'135'596'800'000;
  static constexpr std::int64_t kMax = 253'402'300'799'999;

  std::int64_t unixMilliseconds = kMin;
  int offsetMinutes = 0;
};

/// The game's "now": set from the time service or a server, and advanced a second at a time.
class NetworkDateTimeOffset {
 public:
  static constexpr float DEFAULT_TIMEZONE_OFFSET = 8;

  /// The start-up hook.
  static Task<> Init();

  static DateTimeOffset Now();
  static DateTimeOffset UtcNow() { return {timestamp()}; }
  static std::int64_t timestamp() { return Now().unixMilliseconds; }

  /// Ignores a time stamp below 1, and throws `ArgumentException` for one after the year 9999.
  static void CalibrateCurrentDateTime(std::int64_t newTimeStamp,
                                       float fallbackTimeZoneHours = DEFAULT_TIMEZONE_OFFSET);
  /// Never fails: without the time service, or for a stamp of its below 1, it gives the device's time.
  static Task<DateTimeOffset> GetNetworkDateTimeAsync(float fallbackTimeZoneHours = DEFAULT_TIMEZONE_OFFSET);
};

}  // namespace korvane
