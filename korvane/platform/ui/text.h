#pragma once

#include "korvane/platform/ui/graphic.h"
#include "korvane/platform/ui/layout.h"
#include "korvane/platform/ui/text_layout.h"

namespace korvane::platform {

/// A label, plain or with the tags of `RichText`. What does not fit its rectangle runs over.
class Text : public Graphic, public ILayoutElement {
 public:
  /// What an input field adds to the one line that it edits. Positions count code points.
  struct Editing {
    int caret = 0;
    /// The other end of the selection.
    int anchor = 0;
    bool showsCaret = false;
    /// How far the line is moved to the left.
    float scroll = 0;
    Color selectionColor;

    friend bool operator==(const Editing&, const Editing&) = default;
  };

  static void Describe(Type<Text>& type);

  const std::string& text() const { return m_Text; }
  void setText(std::string text) { Restyle(m_Text, std::move(text)); }
  /// Null stands for `Font::defaultFont()`.
  const std::shared_ptr<Font>& font() const { return m_Font; }
  void setFont(std::shared_ptr<Font> font) { Restyle(m_Font, std::move(font)); }
  float fontSize() const { return m_FontSize; }
  void setFontSize(float size) { Restyle(m_FontSize, size); }
  Alignment alignment() const { return m_Alignment; }
  void setAlignment(Alignment alignment) { Change(m_Alignment, alignment); }
  bool wrap() const { return m_Wrap; }
  void setWrap(bool wrap) { Restyle(m_Wrap, wrap); }
  bool richText() const { return m_RichText; }
  void setRichText(bool rich) { Restyle(m_RichText, rich); }

  /// These four are as in `TextSpacing`.
  float characterSpacing() const { return m_CharacterSpacing; }
  void setCharacterSpacing(float spacing) { Restyle(m_CharacterSpacing, spacing); }
  float wordSpacing() const { return m_WordSpacing; }
  void setWordSpacing(float spacing) { Restyle(m_WordSpacing, spacing); }
  float lineSpacing() const { return m_LineSpacing; }
  void setLineSpacing(float spacing) { Restyle(m_LineSpacing, spacing); }
  float paragraphSpacing() const { return m_ParagraphSpacing; }
  void setParagraphSpacing(float spacing) { Restyle(m_ParagraphSpacing, spacing); }

  /// Of the longest line, were none wrapped.
  float preferredWidth() const override;
  /// At the rectangle's present width.
  float preferredHeight() const override { return layout().size.y; }
  /// The lines at the rectangle's present width. Good until the next change.
  const TextLayout& layout() const;

  /// The index of the link under a point of the screen, or -1.
  int FindIntersectingLink(Vector2 screenPoint, const Ref<Camera>& camera) const;
  /// Throws `ArgumentException` when there is no such link.
  const std::string& GetLinkId(int index) const;

  /// Where the first line has the gap before this character, in the rectangle's space, unscrolled.
  float CaretOffset(int position) const;
  const Editing& editing() const { return m_Editing; }
  void setEditing(Editing editing) { Change(m_Editing, editing); }

  std::shared_ptr<const Texture> mainTexture() const override;

 protected:
  void OnPopulateMesh(Mesh& mesh) override;

 private:
  template <class T>
  void Restyle(T& field, T value) {
    if (Change(field, std::move(value))) ForgetLayout();
  }

  void ForgetLayout();
  const std::shared_ptr<Font>& shownFont() const { return m_Font ? m_Font : Font::defaultFont(); }
  const RichText& parsed() const;
  TextLayout LayOut(float maxWidth) const;
  Rect LineRect(const TextLayout::Line& line) const;
  void FollowAtlas();

  std::string m_Text;
  std::shared_ptr<Font> m_Font;
  float m_FontSize = 24;
  Alignment m_Alignment = Alignment::UpperLeft;
  bool m_Wrap = true;
  bool m_RichText = true;
  float m_CharacterSpacing = 0;
  float m_WordSpacing = 0;
  float m_LineSpacing = 0;
  float m_ParagraphSpacing = 0;
  Editing m_Editing;

  std::weak_ptr<Font> m_FollowedFont;
  mutable std::optional<RichText> m_Parsed;
  mutable std::optional<float> m_PreferredWidth;
  mutable TextLayout m_Layout;
  /// The width for which `m_Layout` was made.
  mutable std::optional<float> m_LayoutWidth;
};

/// Keeps the text on its object in the current language.
class Localize : public Component {
 public:
  static void Describe(Type<Localize>& type);

  /// Shown as it is where there is no translation. Unless it is given, it is what the text first says.
  const std::string& term() const { return m_Term; }
  void setTerm(std::string term);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Apply();

  std::string m_Term;
};

}  // namespace korvane::platform
