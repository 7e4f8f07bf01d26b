// The input is a label's text. Its length also picks the width at which it wraps.

#include "fuzz/fuzzer.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/ui/text_layout.h"

namespace korvane::fuzz {
namespace {

constexpr float kFontSize = 24;
constexpr float kWidths[] = {-1, 0, 30, 100, 400};

std::shared_ptr<Font> s_Font;

void CheckLines(const RichText& text, const TextLayout& layout, float width) {
  Check(layout.advances.size() == text.characters.size());
  // The lines hold every character once, and one runs over only when a single character does.
  int next = 0;
  for (const TextLayout::Line& line : layout.lines) {
    Check(line.begin == next && (line.end > line.begin || &line == &layout.lines.back()));
    next = line.end;
    float pen = 0;
    for (int i = line.begin; i < line.end; ++i) {
      pen += layout.advances[i];
      const char32_t code = text.characters[i].code;
      const bool isBlank = layout.advances[i] == 0 || code == ' ' || code == '\t' || code == U'\u3000';
      Check(isBlank || i == line.begin || pen <= width + 1);
    }
  }
  Check(!layout.lines.empty() && next == std::ssize(text.characters));
}

}  // namespace

void SetUp() { s_Font = std::make_shared<Font>(Files::ReadBytes(KORVANE_FONT)); }

void Run(ByteSpan input) {
  const float width = kWidths[input.size() % std::size(kWidths)];
  for (const bool readTags : {true, false}) {
    const RichText text = RichText::Parse(AsText(input), readTags);
    for (const RichText::Character& character : text.characters) {
      Check(character.link >= RichText::kNoLink && character.link < std::ssize(text.links));
      s_Font->GetGlyph(character.code, kFontSize);
    }
    CheckLines(text, TextLayout::Of(text, *s_Font, kFontSize, {.character = 2, .word = 10}, width), width);
  }
}

}  // namespace korvane::fuzz
