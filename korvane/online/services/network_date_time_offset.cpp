#include "korvane/online/services/network_date_time_offset.h"

#include <fmt/core.h>

#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>

#include "korvane/platform/async/timers.h"
#include "korvane/platform/core/application.h"
#include "korvane/platform/core/data_node.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/net/http.h"

namespace korvane {
namespace {

constexpr int kSecond = 1000;
constexpr int kTimeoutSeconds = 5;

std::mutex s_Mutex;
DateTimeOffset s_Now;

void Set(DateTimeOffset now) {
  const std::scoped_lock lock(s_Mutex);
  s_Now = now;
}

void Tick() {
  const std::scoped_lock lock(s_Mutex);
  s_Now.unixMilliseconds += kSecond;
}

DateTimeOffset ToLocal(std::int64_t moment, float fallbackHours) {
  if (moment < DateTimeOffset::kMin || moment > DateTimeOffset::kMax)
    throw ArgumentException("The time stamp is out of range.");
  const std::time_t seconds = moment / kSecond;
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return {moment, static_cast<int>(fallbackHours * 60)};
  return {moment, static_cast<int>(local.tm_gmtoff / 60)};
}

}  // namespace

Task<> NetworkDateTimeOffset::Init() {
  Set(ToLocal(WallClock::current().unixMilliseconds(), DEFAULT_TIMEZONE_OFFSET));
  const Subscription tick = Timers::EveryOnPool(1, Tick);
  Application::onQuit.Add([tick] { tick.Dispose(); });
  Set(co_await GetNetworkDateTimeAsync());
}

DateTimeOffset NetworkDateTimeOffset::Now() {
  const std::scoped_lock lock(s_Mutex);
  return s_Now;
}

void NetworkDateTimeOffset::CalibrateCurrentDateTime(std::int64_t newTimeStamp, float fallbackTimeZoneHours) {
  if (newTimeStamp >= 1) Set(ToLocal(newTimeStamp, fallbackTimeZoneHours));
}

Task<DateTimeOffset> NetworkDateTimeOffset::GetNetworkDateTimeAsync(float fallbackTimeZoneHours) {
  const std::string url = DeploymentSettings::BaseUrl(Application::deployment().timeServiceUrl) +
                          "/rest/api3.do?api=mtop.common.getTimestamp";
  try {
    const HttpResponse reply = co_await Http::Send({.url = url, .timeoutSeconds = kTimeoutSeconds});
    if (!reply.isSuccess()) throw IOException(fmt::format("The time service answered {}.", reply.status));
    static const nlohmann::ordered_json::json_pointer kMoment("/data/t");
    const auto json = ParseJson(reply.text);
    if (!json.contains(kMoment)) throw FormatException("The reply has no data.t.");
    const auto moment = json.at(kMoment);
    const auto number = moment.is_string() ? ParseJson(moment.get<std::string>()) : moment;
    if (!number.is_number() || std::abs(number.get<double>()) > DateTimeOffset::kMax)
      throw FormatException("The time is unreadable.");
    // As a calibration's, a stamp below 1 is no time.
    if (number.get<double>() < 1) throw FormatException("The time is below 1.");
    co_return ToLocal(number.get<std::int64_t>(), fallbackTimeZoneHours);
  } catch (...) {
    Log::Warning("网络时间获取失败,使用本地时间 {}: {}", url, Errors::Message());
  }
  co_return ToLocal(WallClock::current().unixMilliseconds(), fallbackTimeZoneHours);
}

}  // namespace korvane
