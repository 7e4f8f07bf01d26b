#pragma once

#include <memory>
#include <unordered_map>

#include "korvane/platform/core/event.h"
#include "korvane/platform/render/texture.h"

namespace korvane::platform {

/// A typeface from a ".ttf", ".ttc" or ".otf" file, and an atlas of the glyphs that have been drawn with it.
///
/// Measures are in ems, so that a text wraps alike on every screen; only the pictures are made for a size.
class Font : public Asset {
 public:
  struct Glyph {
    /// In pixels, from the pen's place on the baseline. Empty for a blank.
    Rect bounds;
    Rect uv;
  };

  /// Larger text is drawn from glyphs of this size.
  static constexpr int kLargestPixelSize = 256;

  /// Throws `FormatException`.
  explicit Font(Bytes file);
  ~Font() override;

  /// What a text without a font of its own uses. Set it before the first text is shown.
  static const std::shared_ptr<Font>& defaultFont();
  static void setDefaultFont(std::shared_ptr<Font> font);

  float ascent() const { return m_Ascent; }
  float lineHeight() const { return m_LineHeight; }
  float Advance(char32_t character);

  /// Adds the glyph to the atlas when it is not there.
  Glyph GetGlyph(char32_t character, int pixelSize);
  const std::shared_ptr<Texture>& atlas() const { return m_Atlas; }
  /// A part of the atlas that is plain white.
  Rect solidUv() const;

  /// Raised when the atlas was full and has been started afresh: every `Glyph` given out before is void.
  Event<> onAtlasReset;

 private:
  class Face;

  Glyph Rasterise(char32_t character, int pixelSize);
  glm::ivec2 Reserve(glm::ivec2 size);
  void ResetAtlas(int side);

  Bytes m_File;
  std::unique_ptr<Face> m_Face;
  float m_Ascent = 0;
  float m_LineHeight = 0;
  std::unordered_map<char32_t, float> m_Advances;
  std::unordered_map<std::uint64_t, Glyph> m_Glyphs;
  std::shared_ptr<Texture> m_Atlas = std::make_shared<Texture>(1, 1);
  /// Glyphs fill the atlas in rows from the top.
  glm::ivec2 m_Next{0};
  int m_RowHeight = 0;
};

}  // namespace korvane::platform
