#include "korvane/platform/content/quote.h"

#include <utf8proc.h>

namespace korvane::platform {
namespace {

/// Whether a character may stand in a line as it is. None of those that are not may change how the rest
/// reads, or where it goes.
bool IsShown(utf8proc_int32_t codePoint) {
  switch (utf8proc_category(codePoint)) {
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return false;
    default:
      return true;
  }
}

struct Character {
  /// At least 1: what is not UTF-8 is taken a byte at a time.
  std::size_t length;
  bool isShown;
};

Character CharacterAt(std::string_view text, std::size_t at) {
  utf8proc_int32_t codePoint = -1;
  const utf8proc_ssize_t length =
      utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                       static_cast<utf8proc_ssize_t>(text.size() - at), &codePoint);
  if (length <= 0) return {1, false};
  return {static_cast<std::size_t>(length), IsShown(codePoint)};
}

}  // namespace

std::string QuoteForLog(std::string_view text) {
  std::string quoted;
  for (std::size_t at = 0; at < text.size();) {
    const auto [length, isShown] = CharacterAt(text, at);
    const std::string_view character = isShown ? text.substr(at, length) : "?";
    if (quoted.size() + character.size() > kLongestQuote) {
      quoted += "...";
      break;
    }
    quoted += character;
    at += length;
  }
  return '"' + quoted + '"';
}

std::string ShownInLog(std::string_view text) {
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    const auto [length, isShown] = CharacterAt(text, at);
    shown += isShown ? text.substr(at, length) : "?";
    at += length;
  }
  return shown;
}

bool IsShownAsItIs(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto [length, isShown] = CharacterAt(text, at);
    if (!isShown) return false;
    at += length;
  }
  return true;
}

}  // namespace korvane::platform
