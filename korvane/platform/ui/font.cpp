/*
 * Measures characters and draws them with SDL_ttf into a texture atlas that fills up on demand.
 * `GetGlyph` answers from a cache or has `Rasterise` draw the glyph, which crops it and asks
 * `Reserve` for a place. When no row is left, `ResetAtlas` starts a larger or equally large atlas
 * and empties the cache, so places in the atlas hold only until the next reset. All sizes share
 * one opened typeface, which is switched to the size needed before each use.
 */
#include "korvane/platform/ui/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "korvane/platform/core/application.h"

namespace korvane::platform {
namespace {

/// Large enough for whole pixels to be exact measures.
constexpr int kMeasuringSize = 1024;
constexpr int kSmallestAtlas = 512;
// The side doubles at each reset, 512, 1024, 2048, and from then on the atlas is emptied at the
// same size.
constexpr int kLargestAtlas = 2048;
constexpr int kSolidSide = 4;
/// Keeps the filtering of one glyph from reaching the next.
constexpr int kGap = 1;

constinit std::shared_ptr<Font> s_Default;

}  // namespace

/// The opened typeface, at one size at a time.
class Font::Face {
 public:
  explicit Face(ByteSpan file) {
    if (TTF_Init() != 0) throw InvalidOperationException(std::string("Cannot draw text: ") + TTF_GetError());
    // SDL reads from these bytes without copying them, so they must outlive the font. `Font`
    // ensures that by declaring `m_File` before `m_Face`.
    m_Font = TTF_OpenFontRW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), true, m_Size);
    if (!m_Font) {
      // The destructor does not run when a constructor throws, so the `TTF_Init` above has to be
      // balanced here.
      TTF_Quit();
      throw FormatException("The file is no font.");
    }
    TTF_SetFontHinting(m_Font, TTF_HINTING_LIGHT);
  }
  Face(const Face&) = delete;
  ~Face() {
    TTF_CloseFont(m_Font);
    TTF_Quit();
  }

  // Gives the same font each time, so a call with another size also changes what an earlier caller
  // holds. Call it right before use.
  TTF_Font* At(int pixelSize) {
    if (std::exchange(m_Size, pixelSize) != pixelSize) TTF_SetFontSize(m_Font, pixelSize);
    return m_Font;
  }

 private:
  int m_Size = kMeasuringSize;
  TTF_Font* m_Font = nullptr;
};

Font::Font(Bytes file) : m_File(std::move(file)), m_Face(std::make_unique<Face>(m_File)) {
  // Divided by the measuring size to give ems: 768 pixels would be 0.75, or 30 pixels in text of
  // size 40.
  m_Ascent = static_cast<float>(TTF_FontAscent(m_Face->At(kMeasuringSize))) / kMeasuringSize;
  m_LineHeight = static_cast<float>(TTF_FontHeight(m_Face->At(kMeasuringSize))) / kMeasuringSize;
  ResetAtlas(kSmallestAtlas);
}

Font::~Font() = default;

const std::shared_ptr<Font>& Font::defaultFont() { return s_Default; }

void Font::setDefaultFont(std::shared_ptr<Font> font) {
  // Registers the release only when no font was set, so replacing one font by another does not add
  // a second.
  if (!s_Default) Application::AtShutdown([] { s_Default.reset(); });
  s_Default = std::move(font);
}

float Font::Advance(char32_t character) {
  const auto [entry, isNew] = m_Advances.try_emplace(character);
  if (isNew) {
    // Stays 0 if the measuring fails, and that is remembered like any other width.
    int advance = 0;
    TTF_GlyphMetrics32(m_Face->At(kMeasuringSize), character, nullptr, nullptr, nullptr, nullptr, &advance);
    entry->second = static_cast<float>(advance) / kMeasuringSize;
  }
  return entry->second;
}

Font::Glyph Font::GetGlyph(char32_t character, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
  // The size fills the upper 32 bits and the character the lower: size 32 and 'A' give
  // 0x2000000041.
  const std::uint64_t key = static_cast<std::uint64_t>(pixelSize) << 32 | character;
  if (const auto known = m_Glyphs.find(key); known != m_Glyphs.end()) return known->second;
  // May empty `m_Glyphs` by way of a reset, so the entry is made only afterwards. Blanks are
  // stored too and are not drawn again.
  const Glyph glyph = Rasterise(character, pixelSize);
  return m_Glyphs[key] = glyph;
}

Rect Font::solidUv() const {
  // Takes the inner 2 by 2 pixels of the white square, out of reach of filtering with its
  // neighbours. At a side of 512 this starts at u 1/512 and v 509/512. It depends on the side, so
  // ask again after a reset.
  const float pixel = 1 / m_Atlas->size().x;
  return {pixel, 1 - (kSolidSide - 1) * pixel, (kSolidSide - 2) * pixel, (kSolidSide - 2) * pixel};
}

Font::Glyph Font::Rasterise(char32_t character, int pixelSize) {
  TTF_Font* font = m_Face->At(pixelSize);
  int left = 0;
  int top = 0;
  TTF_GlyphMetrics32(font, character, &left, nullptr, nullptr, &top, nullptr);
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> cell(
      TTF_RenderGlyph32_Blended(font, character, {255, 255, 255, 255}), SDL_FreeSurface);
  if (!cell) return {};
  const auto alphaAt = [&](int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(cell->pixels) + y * cell->pitch;
    return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
  };

  // The cell is as high as a line. Only its inked part is worth room in the atlas.
  glm::ivec2 min(cell->w, cell->h);
  // The bounds start inside out, so a cell without ink ends with a negative size and is returned
  // as blank below.
  glm::ivec2 max(0);
  for (int y = 0; y < cell->h; ++y) {
    for (int x = 0; x < cell->w; ++x) {
      if (alphaAt(x, y) == 0) continue;
      min = {std::min(min.x, x), std::min(min.y, y)};
      max = {std::max(max.x, x + 1), y + 1};
    }
  }
  const glm::ivec2 size = max - min;
  // The limit of 504 lets any accepted glyph fit beside the white square of even the smallest
  // atlas: 5 + 504 is 509, within 512.
  if (size.x <= 0 || std::max(size.x, size.y) > kSmallestAtlas - 2 * kSolidSide) return {};

  // Must come before `EditPixels`, since it may reset the atlas and so replace the pixels.
  const glm::ivec2 place = Reserve(size);
  const std::span<std::uint8_t> pixels = m_Atlas->EditPixels();
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      const int index = (place.y + y) * m_Atlas->width() + place.x + x;
      // Only alpha is written; the colour is white since the reset.
      pixels[index * Texture::kBytesPerPixel + 3] = alphaAt(min.x + x, min.y + y);
    }
  }

  // The cell grows to the left and upwards for a glyph that reaches out of it.
  const Vector2 corner(min.x + std::min(left, 0), std::max(TTF_FontAscent(font), top) - max.y);
  // Rows count from the top but v from the bottom: a glyph 20 high at row 10 of a 512 atlas starts
  // at v 482/512.
  const Vector2 uv = Vector2(place.x, m_Atlas->height() - place.y - size.y) / m_Atlas->size();
  return {Rect::FromMinMax(corner, corner + Vector2(size)),
          Rect::FromMinMax(uv, uv + Vector2(size) / m_Atlas->size())};
}

glm::ivec2 Font::Reserve(glm::ivec2 size) {
  // A glyph that would cross the right edge opens a new row below the tallest one of this row: 500
  // + 20 exceeds 512, so after a row 30 high the next starts 31 lower.
  if (m_Next.x + size.x > m_Atlas->width()) m_Next = {0, m_Next.y + std::exchange(m_RowHeight, 0) + kGap};
  if (m_Next.y + size.y > m_Atlas->height()) ResetAtlas(std::min(m_Atlas->width() * 2, kLargestAtlas));
  m_RowHeight = std::max(m_RowHeight, size.y);
  return std::exchange(m_Next, {m_Next.x + size.x + kGap, m_Next.y});
}

void Font::ResetAtlas(int side) {
  m_Glyphs.clear();
  m_Atlas->Reset(side, side);

  // White where it is transparent too, so that filtering gives no dark fringes.
  const std::span<std::uint8_t> pixels = m_Atlas->EditPixels();
  const std::size_t pitch = static_cast<std::size_t>(side) * Texture::kBytesPerPixel;
  for (std::size_t i = 0; i < pitch; ++i) pixels[i] = i % Texture::kBytesPerPixel == 3 ? 0 : 255;
  for (int y = 1; y < side; ++y) std::memcpy(&pixels[y * pitch], pixels.data(), pitch);
  for (int y = 0; y < kSolidSide; ++y)
    std::memset(&pixels[y * pitch], 255, kSolidSide * Texture::kBytesPerPixel);

  // Starts beside the white square, whose height counts for the first row so that the second stays
  // clear of it.
  m_Next = {kSolidSide + kGap, 0};
  m_RowHeight = kSolidSide;
  // During `GetGlyph` this comes before the requested glyph has its place in the new atlas.
  onAtlasReset.Invoke();
}

}  // namespace korvane::platform
