/*
 * Converts text between UTF-8 and UTF-16, and bytes to hexadecimal and to and from Base64.
 * TakeCodePoint and AppendCodePoint are the two ends of the Unicode work: one decodes a character
 * off the front of a view, the other encodes one onto a string, and both put U+FFFD in place of
 * what is malformed. ToUtf16, ToUtf8 and ToValidUtf8 build on them, so bad text still converts,
 * whereas FromBase64 throws.
 */
#include "korvane/platform/core/encoding.h"

#include <algorithm>

#include "korvane/platform/core/errors.h"

namespace korvane::platform {
namespace {

// A digit's value is its index here: ToBase64 indexes the string and FromBase64 searches it, so
// the order must not change.
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

}  // namespace

char32_t Encoding::TakeCodePoint(std::string_view& text) {
  const auto lead = static_cast<std::uint8_t>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  if (lead < 0xC2 || lead > 0xF4) return kReplacement;

  // The range of the second byte rules out overlong forms, surrogates and what lies past U+10FFFF.
  std::uint8_t low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  std::uint8_t high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  const int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  // The mask keeps the payload of the lead byte: five bits with one byte following, four with two,
  // three with three. E4 BD A0 gives 4, then 0x13D, then U+4F60.
  char32_t codePoint = lead & (0x3F >> following);
  for (int i = 0; i < following; ++i, low = 0x80, high = 0xBF) {
    const auto byte = static_cast<std::uint8_t>(text.empty() ? 0 : text.front());
    // The offending byte stays in the text, so the next call starts at it and a valid character
    // after a broken one survives. Text that ends too early reads as 0, which is below every lower
    // bound.
    if (byte < low || byte > high) return kReplacement;
    codePoint = codePoint << 6 | (byte & 0x3F);
    text.remove_prefix(1);
  }
  return codePoint;
}

void Encoding::AppendCodePoint(std::string& text, char32_t codePoint) {
  if (codePoint < 0x80) return text.push_back(static_cast<char>(codePoint));
  if (codePoint > 0x10FFFF || IsHighSurrogate(codePoint) || IsLowSurrogate(codePoint))
    codePoint = kReplacement;

  const int following = codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
  // The shift leaves the lead marker in the low byte: C0, E0 or F0 for one, two or three bytes
  // following. The cast drops the bits above it.
  text += static_cast<char>(0xFF80 >> following | codePoint >> 6 * following);
  for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (codePoint >> 6 * i & 0x3F));
}

std::u16string Encoding::ToUtf16(std::string_view text) {
  // One unit per byte is always enough: a character of one to three bytes takes one unit, one of
  // four bytes takes two, and each U+FFFD uses up at least one byte. The writes below rely on this
  // and check no bounds.
  std::u16string units(text.size(), 0);
  char16_t* next = units.data();
  for (ByteSpan bytes = AsBytes(text); !bytes.empty();) {
    // Chinese text is nearly all three-byte forms whose first byte puts no limit on the second.
    if (bytes.size() >= 3 && bytes[0] > 0xE0 && bytes[0] < 0xED &&
        ((bytes[1] << 8 | bytes[2]) & 0xC0C0) == 0x8080) {
      *next++ = static_cast<char16_t>(bytes[0] << 12 | (bytes[1] & 0x3F) << 6 | (bytes[2] & 0x3F));
      bytes = bytes.subspan(3);
      continue;
    }
    std::string_view rest = AsText(bytes);
    const char32_t codePoint = TakeCodePoint(rest);
    bytes = AsBytes(rest);
    // Past U+FFFF a character takes two surrogates. U+1F600 leaves 0xF600 after the subtraction,
    // which gives D83D and DE00.
    if (codePoint < 0x10000) {
      *next++ = static_cast<char16_t>(codePoint);
    } else {
      *next++ = static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
      *next++ = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    }
  }
  units.resize(next - units.data());
  return units;
}

std::string Encoding::ToUtf8(std::u16string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t codePoint = text[i];
    // A surrogate without its partner fails this test and goes on alone to AppendCodePoint, which
    // turns it into U+FFFD.
    if (IsHighSurrogate(codePoint) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    AppendCodePoint(result, codePoint);
  }
  return result;
}

std::string Encoding::ToValidUtf8(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  while (!text.empty()) AppendCodePoint(result, TakeCodePoint(text));
  return result;
}

std::string_view Encoding::WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

std::string Encoding::ToHex(ByteSpan bytes, bool uppercase) {
  const std::string_view digits = uppercase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : bytes) text += {digits[byte >> 4], digits[byte & 0xF]};
  return text;
}

std::string Encoding::ToBase64(ByteSpan bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t start = 0; start < bytes.size(); start += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - start);
    std::uint32_t group = 0;
    // The bytes fill the 24 bits from the top, so a short last group has zeros below.
    for (std::size_t i = 0; i < count; ++i) group |= bytes[start + i] << (16 - 8 * i);
    // A group of n bytes yields n + 1 digits, then padding. The single byte 0x4D gives 19 and 16,
    // hence "TQ==".
    for (std::size_t i = 0; i < 4; ++i) text += i <= count ? kBase64[group >> (18 - 6 * i) & 0x3F] : '=';
  }
  return text;
}

Bytes Encoding::FromBase64(std::string_view text) {
  constexpr auto kNotBase64 = "The input is not a valid Base64 text.";
  Bytes bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  std::size_t digits = 0;
  std::size_t padding = 0;
  for (const char character : text) {
    if (character == ' ' || character == '\t' || character == '\r' || character == '\n') continue;
    if (character == '=') {
      ++padding;
      continue;
    }
    const std::size_t value = kBase64.find(character);
    if (value == std::string_view::npos || padding > 0) throw FormatException(kNotBase64);
    group = group << 6 | value;
    // The first digit of four completes no byte; each later one does, with 4, 2 or 0 bits left
    // over for the next. Older bits may run off the top of the group, since a byte is taken as
    // soon as it is whole.
    if (const std::size_t place = digits++ % 4) bytes.push_back(group >> (6 - 2 * place) & 0xFF);
  }
  if (padding > 2 || (digits + padding) % 4 != 0) throw FormatException(kNotBase64);
  return bytes;
}

}  // namespace korvane::platform
