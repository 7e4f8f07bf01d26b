/*
 * Splits a text into characters in a single pass. At each step `Parse` first offers the front of
 * the text to `TakeTag`, which changes the parser's state through `Apply`; if no tag is taken,
 * `Add` stores one code point with the colour, link and gluing then in force. Tags themselves
 * leave no character behind.
 */
#include "korvane/platform/ui/rich_text.h"

#include <charconv>
#include <utility>

#include "korvane/platform/core/encoding.h"

namespace korvane::platform {
namespace {

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"black", "#000000"}, {"white", "#FFFFFF"},  {"grey", "#808080"},   {"red", "#FF0000"},
    {"green", "#00FF00"}, {"blue", "#0000FF"},   {"yellow", "#FFEB04"}, {"orange", "#FF8000"},
    {"cyan", "#00FFFF"},  {"purple", "#A020F0"},
};

std::optional<Color> ParseColor(std::string_view text) {
  for (const auto& [name, digits] : kNamedColors) {
    // A name is swapped for its digits, so both forms go through the same checks below.
    if (text == name) text = digits;
  }
  if (!text.starts_with('#')) return std::nullopt;
  text.remove_prefix(1);

  std::string digits;
  // Up to four digits are doubled, so "F80" becomes "FF8800" and, with the alpha added below,
  // "FF8800FF". Lengths that do not end up at eight are refused.
  for (const char digit : text) digits.append(text.size() <= 4 ? 2 : 1, digit);
  if (digits.size() == 6) digits += "FF";
  std::uint32_t bits = 0;
  const char* end = digits.data() + digits.size();
  // Parsing stops at the first character that is no hex digit, short of `end`.
  if (digits.size() != 8 || std::from_chars(digits.data(), end, bits, 16).ptr != end) return std::nullopt;
  return Color::FromBytes(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF);
}

class Parser {
 public:
  /// Takes a tag off the front of `text`, when one that we know stands there.
  bool TakeTag(std::string_view& text) {
    if (!text.starts_with('<')) return false;
    // Another '<' before the '>' means that this one opens no tag: in "a < <nobr>" the first is
    // plain text. `text` is only shortened on success, so the caller can still read the '<' as a
    // character.
    const std::size_t end = text.find_first_of("<>", 1);
    if (end == std::string_view::npos || text[end] != '>' || !Apply(text.substr(1, end - 1))) return false;
    text.remove_prefix(end + 1);
    return true;
  }

  void Add(char32_t code) {
    // The character gets the old flag and leaves the new one for its successor. In
    // "a<nobr>bc</nobr>d" only c is glued: b may start a line, and the closing tag clears the flag
    // before d.
    result.characters.push_back({code, m_Colors.empty() ? std::nullopt : std::optional(m_Colors.back()),
                                 m_Link, std::exchange(m_IsGluing, m_OpenNoBreaks > 0)});
  }

  RichText result;

 private:
  bool Apply(std::string_view tag) {
    if (tag.starts_with("color=")) {
      const std::optional<Color> color = ParseColor(ValueOf(tag));
      // Colours nest: the closing tag brings back the one outside.
      if (color) m_Colors.push_back(*color);
      return color.has_value();
    }
    if (tag.starts_with("link=")) {
      m_Link = static_cast<int>(result.links.size());
      result.links.emplace_back(ValueOf(tag));
    } else if (tag == "/link") {
      m_Link = RichText::kNoLink;
    } else if (tag == "/color") {
      if (!m_Colors.empty()) m_Colors.pop_back();
    } else if (tag == "nobr") {
      ++m_OpenNoBreaks;
    } else if (tag == "/nobr") {
      if (m_OpenNoBreaks > 0 && --m_OpenNoBreaks == 0) m_IsGluing = false;
    } else {
      return false;
    }
    return true;
  }

  static std::string_view ValueOf(std::string_view tag) {
    const std::string_view value = tag.substr(tag.find('=') + 1);
    // Two characters at least, or a lone quote would count as both opening and closing.
    const bool isQuoted =
        value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0];
    return isQuoted ? value.substr(1, value.size() - 2) : value;
  }

  std::vector<Color> m_Colors;
  int m_Link = RichText::kNoLink;
  int m_OpenNoBreaks = 0;
  bool m_IsGluing = false;
};

}  // namespace

RichText RichText::Parse(std::string_view text, bool readTags) {
  Parser parser;
  while (!text.empty()) {
    if (!readTags || !parser.TakeTag(text)) parser.Add(Encoding::TakeCodePoint(text));
  }
  return std::move(parser.result);
}

}  // namespace korvane::platform
