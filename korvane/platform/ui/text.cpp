/*
 * Lays out, draws and hit-tests a label, and keeps it translated. Changes to the text, font or
 * spacing drop the cached parse and layout through ForgetLayout; parsed(), layout() and
 * preferredWidth() then rebuild what is asked for. OnPopulateMesh draws from those caches.
 * LineRect places a line by the alignment and reads m_Layout directly, so layout() must have run
 * first. Localize sits beside a Text and sets its text when the term or the language changes.
 */
#include "korvane/platform/ui/text.h"

#include <algorithm>
#include <glm/common.hpp>
#include <limits>
#include <numeric>
#include <utility>

#include "korvane/platform/core/type.h"
#include "korvane/platform/localization/localization.h"
#include "korvane/platform/ui/canvas.h"
#include "korvane/platform/ui/rect_utility.h"

namespace korvane::platform {
namespace {

constexpr float kUnbounded = std::numeric_limits<float>::infinity();
constexpr float kCaretWidth = 2;

}  // namespace

void Text::Describe(Type<Text>& type) {
  type.Base<Graphic>()
      .Field("text", &Text::m_Text)
      .Field("font", &Text::m_Font)
      .Field("fontSize", &Text::m_FontSize)
      .Field("alignment", &Text::m_Alignment)
      .Field("wrap", &Text::m_Wrap)
      .Field("richText", &Text::m_RichText)
      .Field("characterSpacing", &Text::m_CharacterSpacing)
      .Field("wordSpacing", &Text::m_WordSpacing)
      .Field("lineSpacing", &Text::m_LineSpacing)
      .Field("paragraphSpacing", &Text::m_ParagraphSpacing)
      .Method("setText", &Text::setText)
      .Method("setFontSize", &Text::setFontSize);
}

float Text::preferredWidth() const {
  if (!m_PreferredWidth) m_PreferredWidth = LayOut(kUnbounded).size.x;
  return *m_PreferredWidth;
}

const TextLayout& Text::layout() const {
  const float width = m_Wrap ? rectTransform().rect().width : kUnbounded;
  // An empty m_LayoutWidth differs from any width, so ForgetLayout forces a new layout. Without
  // wrapping the width stays infinite, and resizing the rectangle does not lay the text out again.
  if (std::exchange(m_LayoutWidth, width) != width) m_Layout = LayOut(width);
  return m_Layout;
}

int Text::FindIntersectingLink(Vector2 screenPoint, const Ref<Camera>& camera) const {
  const std::optional<Vector2> point = RectUtility::ScreenToLocal(transform(), screenPoint, camera);
  for (const TextLayout::Line& line : layout().lines) {
    const Rect rect = LineRect(line);
    if (!point || !rect.Contains(*point)) continue;
    float right = rect.x;
    for (int i = line.begin; i < line.end; ++i) {
      // With advances of 10 and 8 from x = 0, a point at 12 passes the first character and falls
      // in the second. A character without an advance cannot be hit.
      right += layout().advances[i];
      if (point->x < right) return parsed().characters[i].link;
    }
  }
  return RichText::kNoLink;
}

const std::string& Text::GetLinkId(int index) const {
  if (index < 0 || index >= std::ssize(parsed().links)) {
    throw ArgumentException(gameObject().path() + " has no link number " + std::to_string(index) + ".");
  }
  return parsed().links[index];
}

float Text::CaretOffset(int position) const {
  const TextLayout::Line& line = layout().lines.front();
  const auto first = layout().advances.begin();
  // Without a font the only line is empty, so the clamp leaves no advance to add.
  return std::accumulate(first, first + std::clamp(position, 0, line.end), LineRect(line).x);
}

std::shared_ptr<const Texture> Text::mainTexture() const {
  return shownFont() ? shownFont()->atlas() : nullptr;
}

void Text::OnPopulateMesh(Mesh& mesh) {
  if (!shownFont() || !(m_FontSize > 0)) return;
  Font& font = *shownFont();
  FollowAtlas();
  canvasRenderer().snapToPixels = true;

  // Glyphs are made for their size on the screen and put on whole pixels.
  const Ref<Canvas> root = canvas();
  const float scale = root ? root->scaleFactor() : 1;
  const float pixelSize = std::min<float>(std::round(m_FontSize * scale), Font::kLargestPixelSize);
  // Below the largest size, 24 at scale 1.5 takes glyphs of 36 pixels, each pixel 2/3 of a unit
  // wide. At the largest size the glyph is stretched to the font size instead.
  const float unitsPerPixel = pixelSize < Font::kLargestPixelSize ? 1 / scale : m_FontSize / pixelSize;
  const auto snap = [&](float x, float y) {
    // At scale 1.5, x = 10.4 becomes 15.6 pixels, rounds to 16 and returns as 10.67 units.
    return glm::round(Vector2(x - m_Editing.scroll, y) * scale) / scale;
  };
  const auto addBar = [&](float left, float right, Color color) {
    const Rect line = LineRect(layout().lines.front());
    mesh.AddRect(Rect::FromMinMax(snap(left, line.y), snap(right, line.yMax())), color, font.solidUv());
  };

  // Comes before the glyphs, so that they are drawn over it. The anchor may lie on either side of
  // the caret.
  if (m_Editing.caret != m_Editing.anchor) {
    const auto [first, last] = std::minmax(m_Editing.caret, m_Editing.anchor);
    addBar(CaretOffset(first), CaretOffset(last), m_Editing.selectionColor);
  }
  for (const TextLayout::Line& line : layout().lines) {
    const Rect rect = LineRect(line);
    float pen = rect.x;
    // The pen moves in the loop's header, so a skipped character still takes its room.
    for (int i = line.begin; i < line.end; pen += m_Layout.advances[i++]) {
      const RichText::Character& character = parsed().characters[i];
      if (m_Layout.advances[i] == 0 || character.code <= ' ') continue;
      const auto [bounds, uv] = font.GetGlyph(character.code, static_cast<int>(pixelSize));
      if (bounds.width == 0) continue;
      const Vector2 origin = snap(pen, rect.yMax() - font.ascent() * m_FontSize);
      // A tag's colour replaces the label's but takes on its alpha: an opaque red tag in a half
      // transparent blue label gives half transparent red.
      mesh.AddRect(
          Rect::FromMinMax(origin + bounds.min() * unitsPerPixel, origin + bounds.max() * unitsPerPixel),
          character.color ? *character.color * kWhite.WithAlpha(color().a) : color(), uv);
    }
  }
  if (m_Editing.showsCaret) {
    addBar(CaretOffset(m_Editing.caret), CaretOffset(m_Editing.caret) + kCaretWidth, color());
  }
}

void Text::ForgetLayout() {
  m_Parsed.reset();
  m_PreferredWidth.reset();
  m_LayoutWidth.reset();
  Layout::MarkDirty(gameObject());
}

const RichText& Text::parsed() const {
  if (!m_Parsed) m_Parsed = RichText::Parse(m_Text, m_RichText);
  return *m_Parsed;
}

TextLayout Text::LayOut(float maxWidth) const {
  // One empty line rather than none, because CaretOffset takes the first line without asking.
  if (!shownFont()) return {.lines = {{}}};
  return TextLayout::Of(parsed(), *shownFont(), m_FontSize,
                        {m_CharacterSpacing, m_WordSpacing, m_LineSpacing, m_ParagraphSpacing}, maxWidth);
}

Rect Text::LineRect(const TextLayout::Line& line) const {
  const Rect& rect = rectTransform().rect();
  // The share of the spare room that goes before the text: with 0.5, a line of 80 in a width of
  // 200 starts 60 in. Where the text is larger than its rectangle, the room is negative.
  const Vector2 share = LeadingShare(m_Alignment);
  const float top = rect.yMax() - (rect.height - m_Layout.size.y) * share.y - line.top;
  return {rect.x + (rect.width - line.width) * share.x, top - m_Layout.lineHeight, line.width,
          m_Layout.lineHeight};
}

// Moves the rebuild on an atlas reset from the font last drawn with to the present one, as the
// mesh holds places in that atlas. The weak pointer keeps no replaced font alive. There must be a
// font, since shownFont() is dereferenced.
void Text::FollowAtlas() {
  const std::shared_ptr<Font> followed = m_FollowedFont.lock();
  if (followed == shownFont()) return;
  const Action<> rebuild{this, &Text::SetVerticesDirty};
  if (followed) followed->onAtlasReset.Remove(rebuild);
  shownFont()->onAtlasReset.Add(rebuild);
  m_FollowedFont = shownFont();
}

void Localize::Describe(Type<Localize>& type) {
  type.Field("term", &Localize::m_Term).Method("setTerm", &Localize::setTerm);
}

void Localize::setTerm(std::string term) {
  m_Term = std::move(term);
  Apply();
}

void Localize::Awake() {
  const Ref<Text> label = GetComponent<Text>();
  // Must come before Apply, which overwrites the label with the translation.
  if (m_Term.empty() && label) m_Term = label->text();
  Localization::onLanguageChanged.Add({this, &Localize::Apply});
  Apply();
}

void Localize::OnDestroy() { Localization::onLanguageChanged.Remove({this, &Localize::Apply}); }

void Localize::Apply() {
  const std::string translation = Localization::GetTranslation(m_Term);
  if (const Ref<Text> label = GetComponent<Text>())
    label->setText(translation.empty() ? m_Term : translation);
}

}  // namespace korvane::platform
