#include "korvane/online/services/cls_signature.h"

#include <fmt/core.h>

#include <algorithm>

#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/time.h"
#include "korvane/platform/crypto/digest.h"

namespace korvane {
namespace {

constexpr int kBackdatedSeconds = 60;
constexpr std::string_view kUnescaped =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!()-._~";

std::string Lower(std::string_view text) {
  std::string lower;
  for (const char each : text)
    lower += each >= 'A' && each <= 'Z' ? static_cast<char>(each - 'A' + 'a') : each;
  return lower;
}

std::string Escape(std::string_view text) {
  std::string escaped;
  for (const char each : text) {
    const bool isKept = kUnescaped.find(each) != kUnescaped.npos;
    escaped += isKept ? std::string(1, each) : fmt::format("%{:02X}", static_cast<std::uint8_t>(each));
  }
  return escaped;
}

/// Sorts the entries, and gives their keys joined by ";".
std::string SortAndList(ClsSignature::Dictionary& dict) {
  for (auto& entry : dict) entry.first = Lower(entry.first);
  std::sort(dict.begin(), dict.end());
  std::string keys;
  for (const auto& entry : dict) keys += (keys.empty() ? "" : ";") + entry.first;
  return keys;
}

std::string HmacHex(std::string_view key, std::string_view message) {
  return Encoding::ToHex(Digest::Hmac(HashType::SHA1, AsBytes(key), AsBytes(message)));
}

}  // namespace

std::string ClsSignature::BuildSignature(std::string_view secretId, std::string_view secretKey,
                                         std::string_view method, std::string_view path, Dictionary paramDict,
                                         Dictionary headerDict, std::int64_t expireMillsecond) {
  const std::string headerList = SortAndList(headerDict);
  const std::string paramList = SortAndList(paramDict);
  const std::int64_t now = WallClock::current().unixMilliseconds();
  const std::string keyTime =
      fmt::format("{};{}", now / 1000 - kBackdatedSeconds, (now + expireMillsecond) / 1000);
  const std::string request =
      fmt::format("{}\n{}\n{}\n{}\n", Lower(method), path, FormatDictionaryToQueryString(paramDict),
                  FormatDictionaryToQueryString(headerDict));
  const std::string toSign =
      fmt::format("sha1\n{}\n{}\n", keyTime, Encoding::ToHex(Digest::Of(HashType::SHA1, AsBytes(request))));
  return fmt::format(
      "q-sign-algorithm=sha1&q-ak={0}&q-sign-time={1}&q-key-time={1}&q-header-list={2}&q-url-param-list={3}"
      "&q-signature={4}",
      secretId, keyTime, headerList, paramList, HmacHex(HmacHex(secretKey, keyTime), toSign));
}

std::string ClsSignature::FormatDictionaryToQueryString(const Dictionary& dict) {
  std::string query;
  for (const auto& [key, value] : dict)
    query += (query.empty() ? "" : "&") + Escape(Lower(key)) + "=" + Escape(value);
  return query;
}

}  // namespace korvane
