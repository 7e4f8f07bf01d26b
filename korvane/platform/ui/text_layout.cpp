/*
 * Breaks a parsed text into lines that fit a width. TextLayout::Of first measures how far each
 * character moves the pen, then calls FindLineEnd repeatedly, each line starting where the last
 * ended, until the text is used up. MayBreakBetween decides where a line may end, by the character
 * tables and classes above it. An index means the same character in the text and in the advances.
 */
#include "korvane/platform/ui/text_layout.h"

#include <algorithm>
#include <numeric>

namespace korvane::platform {
namespace {

constexpr std::u32string_view kNeverFirst = U"，。、；：？！）】》」』〉”’…—％,.;:?!)]}%";
constexpr std::u32string_view kNeverLast = U"（【《「『〈“‘([{";
constexpr float kSpacesInTab = 4;
/// A rectangle that was fitted to a text may have come out narrower by a rounding error.
constexpr float kSlack = 0.01f;

bool IsSpace(char32_t code) { return code == ' ' || code == '\t' || code == U'\u3000'; }

bool IsInvisible(char32_t code) { return code < ' ' || code == U'\u200B' || code == U'\uFEFF'; }

// Hangul syllables are outside these ranges, so there is no break between two of them.
bool IsIdeographic(char32_t code) {
  return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
         (code >= 0xFF00 && code <= 0xFFEF) || (code >= 0x20000 && code <= 0x3FFFF);
}

// The order decides: a glued character never starts a line, and neither does a space, but after a
// space even a full stop may.
bool MayBreakBetween(char32_t before, const RichText::Character& after) {
  if (after.isGlued || IsSpace(after.code)) return false;
  if (IsSpace(before) || before == U'\u200B') return true;
  if (kNeverFirst.find(after.code) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos)
    return false;
  return before == '-' || IsIdeographic(before) || IsIdeographic(after.code);
}

/// Where the line that starts at `begin` ends; a line feed belongs to the line before it.
int FindLineEnd(const RichText& text, const std::vector<float>& advances, int begin, float maxWidth) {
  const auto& characters = text.characters;
  int lastChance = begin;
  float width = 0;
  for (int i = begin; i < std::ssize(characters); ++i) {
    if (characters[i].code == '\n') return i + 1;
    if (i > begin && MayBreakBetween(characters[i - 1].code, characters[i])) lastChance = i;
    width += advances[i];
    const bool overflows = width > maxWidth + kSlack && advances[i] > 0 && !IsSpace(characters[i].code);
    // With advances of 10, "ab cd" in a width of 35 overflows at c and breaks before it, while
    // "abcd" in 25 has had no chance and breaks after b. The first character is kept however wide
    // it is, or the caller would never move on.
    if (overflows && i > begin) return lastChance > begin ? lastChance : i;
  }
  return static_cast<int>(characters.size());
}

}  // namespace

TextLayout TextLayout::Of(const RichText& text, Font& font, float fontSize, const TextSpacing& spacing,
                          float maxWidth) {
  const float hundredth = fontSize / 100;
  TextLayout layout{.lineHeight = font.lineHeight() * fontSize};
  for (const RichText::Character& character : text.characters) {
    const char32_t code = character.code;
    // The tab is asked for first, since IsInvisible would take it too.
    const float ems = code == '\t'        ? kSpacesInTab * font.Advance(' ')
                      : IsInvisible(code) ? 0
                                          : font.Advance(code);
    const float extra = spacing.character + (IsSpace(code) ? spacing.word : 0);
    layout.advances.push_back(ems > 0 ? ems * fontSize + extra * hundredth : 0);
  }

  float top = 0;
  for (int begin = 0;;) {
    const int end = FindLineEnd(text, layout.advances, begin, maxWidth);
    const bool endsParagraph = end > begin && text.characters[end - 1].code == '\n';
    // A text that ends in a line feed gets one more, empty line: "a\n" gives [0, 2) and [2, 2).
    const bool isLast = end == std::ssize(text.characters) && !endsParagraph;
    int inked = end;
    while (!isLast && inked > begin && IsSpace(text.characters[inked - 1].code)) --inked;

    const float width =
        std::accumulate(layout.advances.begin() + begin, layout.advances.begin() + inked, 0.f);
    layout.lines.push_back({begin, end, width, top});
    layout.size = {std::max(layout.size.x, width), top + layout.lineHeight};
    if (isLast) return layout;
    // At size 20 with a line height of 30, a line spacing of 10 puts the second line at 32.
    top += layout.lineHeight + (spacing.line + (endsParagraph ? spacing.paragraph : 0)) * hundredth;
    begin = end;
  }
}

}  // namespace korvane::platform
