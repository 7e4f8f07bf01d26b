#pragma once

#include <string>
#include <string_view>

#include "korvane/platform/core/base.h"

namespace korvane::platform {

/// Conversions between bytes and text. Whatever is not valid Unicode becomes U+FFFD.
class Encoding {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;

  /// Takes the first character off `text`, which must not be empty.
  static char32_t TakeCodePoint(std::string_view& text);
  static void AppendCodePoint(std::string& text, char32_t codePoint);

  static std::u16string ToUtf16(std::string_view text);
  static std::string ToUtf8(std::u16string_view text);
  static std::string ToValidUtf8(std::string_view text);
  static std::string_view WithoutByteOrderMark(std::string_view text);

  static std::string ToHex(ByteSpan bytes, bool uppercase = false);

  /// The standard alphabet, padded with "=".
  static std::string ToBase64(ByteSpan bytes);
  /// Skips white space. Throws `FormatException` for anything else that is not Base64.
  static Bytes FromBase64(std::string_view text);
};

}  // namespace korvane::platform
