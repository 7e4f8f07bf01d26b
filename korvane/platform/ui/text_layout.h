#pragma once

#include "korvane/platform/ui/font.h"
#include "korvane/platform/ui/rich_text.h"

namespace korvane::platform {

/// What is added to a font's own distances, in hundredths of the font size.
struct TextSpacing {
  float character = 0;
  float word = 0;
  float line = 0;
  /// After a line that ends in a line feed.
  float paragraph = 0;
};

/// A text broken into lines. Lines break after spaces and hyphens and between Chinese characters, but never
/// before closing punctuation; a word that is longer than a line breaks where it must.
struct TextLayout {
  struct Line {
    /// The characters from `begin` up to, but without, `end`.
    int begin = 0;
    int end = 0;
    /// Without the spaces at which it was broken.
    float width = 0;
    /// How far its top lies below the text's.
    float top = 0;
  };

  static TextLayout Of(const RichText& text, Font& font, float fontSize, const TextSpacing& spacing,
                       float maxWidth);

  /// How far each character moves the pen.
  std::vector<float> advances;
  /// At least one.
  std::vector<Line> lines;
  float lineHeight = 0;
  Vector2 size;
};

}  // namespace korvane::platform
