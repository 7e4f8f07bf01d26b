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

}  // namespace

std::string QuoteForLog(std::string_view text) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  std::string quoted;
  for (std::size_t at = 0; at < text.size();) {
    utf8proc_int32_t codePoint = -1;
    const utf8proc_ssize_t length =
        utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(text.size() - at), &codePoint);
    // What is not UTF-8 is passed over a byte at a time.
    const std::size_t taken = length > 0 ? static_cast<std::size_t>(length) : 1;
    const std::string_view character = length > 0 && IsShown(codePoint) ? text.substr(at, taken) : "?";
    if (quoted.size() + character.size() > kLongestQuote) {
      quoted += "...";
      break;
    }
    quoted += character;
    at += taken;
  }
  return '"' + quoted + '"';
}

}  // namespace korvane::platform
