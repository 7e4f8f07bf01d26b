/*
 * Turns dotted version text into a list of numbers, cutting one part off the front at each dot and
 * checking the count last: "1.20.3" gives 1, 20 and 3.
 */
#include "korvane/platform/core/version_number.h"

#include <charconv>

#include "korvane/platform/core/errors.h"

namespace korvane::platform {
namespace {

constexpr auto kUnreadable = "A version is two to four numbers with dots between them.";

/// One part of a version: a number, with white space around it and nothing else.
int ParseNumber(std::string_view part) {
  constexpr auto kSpace = " \t\r\n";
  const std::size_t first = part.find_first_not_of(kSpace);
  if (first == std::string_view::npos) throw FormatException(kUnreadable);
  part = part.substr(first, part.find_last_not_of(kSpace) + 1 - first);

  int number = 0;
  const auto [end, error] = std::from_chars(part.begin(), part.end(), number);
  // `from_chars` stops at the first character that is no digit, so `end` catches "1a". It accepts
  // a minus, and "-0" would pass as 0 without the last test.
  if (error != std::errc() || end != part.end() || part.starts_with('-')) throw FormatException(kUnreadable);
  return number;
}

}  // namespace

VersionNumber::Parts VersionNumber::Parse(std::string_view text) {
  Parts version;
  while (true) {
    const std::size_t dot = text.find('.');
    // After "1." the rest is empty, which `ParseNumber` refuses.
    version.push_back(ParseNumber(text.substr(0, dot)));
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  if (version.size() < 2 || version.size() > 4) throw FormatException(kUnreadable);
  return version;
}

}  // namespace korvane::platform
