#include "korvane/platform/ui/text.h"

#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/random.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/localization/localization.h"
#include "korvane/platform/render/display.h"
#include "tests/support/ui/ui_test.h"

namespace korvane::test {
namespace {

/// A label in the screen's upper left corner, four Chinese characters wide.
class TextTest : public UiTest {
 protected:
  /// The lines of `text`, joined by "|".
  std::string Wrap(const std::string& text) {
    label->setText(text);
    const RichText parsed = RichText::Parse(text, true);
    std::string lines;
    for (const TextLayout::Line& line : label->layout().lines) {
      if (line.top > 0) lines += '|';
      for (int i = line.begin; i < line.end; ++i) Encoding::AppendCodePoint(lines, parsed.characters[i].code);
    }
    return lines;
  }

  const Ref<Text> label = SpawnUi(R"({"rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
      "sizeDelta": [160, 200]}, "components": [{"type": "Text", "fontSize": 40}]})")
                              ->GetComponent<Text>();
};

TEST_F(TextTest, LinesBreakWhereAReaderExpects) {
  const std::pair<std::string, std::string> cases[] = {
      {"一二三四五六", "一二三四|五六"}, {"一二三四，五", "一二三|四，五"},
      {"一二三（四）", "一二三|（四）"}, {"一二三<nobr>四五</nobr>六", "一二三|四五六"},
      {"draw a card", "draw a |card"},   {"WWWWWW", "WWWW|WW"},
      {"a\n\nb\n", "a\n|\n|b\n|"},       {"<color=red>a</color><b>", "a<b>"},
      {"</color>1 < 2", "1 < 2"},        {"", ""},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(Wrap(text), lines) << text;
}

TEST_F(TextTest, SpacingsAndWrappingSizeAFittedLabel) {
  label->gameObject().AddComponent<ContentSizeFitter>()->SetFit(ContentSizeFitter::FitMode::Unconstrained,
                                                                ContentSizeFitter::FitMode::PreferredSize);
  label->setText("一二三四五\n六");
  Step();
  const float line = label->layout().lineHeight;
  EXPECT_NEAR(label->preferredWidth(), 200, 0.1f);
  EXPECT_NEAR(label->rectTransform().rect().height, 3 * line, 0.01f);

  label->setLineSpacing(10);
  label->setParagraphSpacing(50);
  Step();
  EXPECT_NEAR(label->rectTransform().rect().height, 3 * line + 2 * 4 + 20, 0.01f);

  label->setText("一 二");
  const float plain = label->preferredWidth();
  label->setCharacterSpacing(10);
  label->setWordSpacing(100);
  EXPECT_NEAR(label->preferredWidth(), plain + 3 * 4 + 40, 0.01f);
}

TEST_F(TextTest, TagsColourAndLink) {
  label->setText("■<color=#F00><link=\"URL:a=b\">■</link></color>■\n<link=terms>■</link>");
  const float first = label->layout().advances[0] / 2;
  const float second = 3 * first;
  EXPECT_THAT(Pixel({first, 695}), IsColor(kWhite));
  EXPECT_THAT(Pixel({second, 695}), IsColor({1, 0, 0}));

  EXPECT_EQ(label->FindIntersectingLink({first, 695}, nullptr), -1);
  EXPECT_EQ(label->GetLinkId(label->FindIntersectingLink({second, 695}, nullptr)), "URL:a=b");
  EXPECT_EQ(label->GetLinkId(label->FindIntersectingLink({first, 650}, nullptr)), "terms");
  EXPECT_EQ(label->FindIntersectingLink({second, 650}, nullptr), -1);
}

TEST_F(TextTest, AGlyphReachesTheScreenPixelForPixel) {
  label->setText("牌");
  label->rectTransform().setAnchoredPosition({10.3f, -10.6f});
  const auto screen = Display::Capture();
  const Texture& atlas = *Font::defaultFont()->atlas();
  const auto [bounds, uv] = Font::defaultFont()->GetGlyph(U'牌', 40);
  const glm::ivec2 from = uv.min() * atlas.size();
  const glm::ivec2 to = Display::ComposeScreen().batches().at(0).mesh.bounds().min() + 0.5f;
  ASSERT_GT(bounds.width, 30);
  for (int y = 0; y < static_cast<int>(bounds.height); ++y) {
    for (int x = 0; x < static_cast<int>(bounds.width); ++x) {
      ASSERT_NEAR(screen->GetPixel(to.x + x, to.y + y).r, atlas.GetPixel(from.x + x, from.y + y).a, 0.02f);
    }
  }
}

TEST_F(TextTest, MalformedTextIsSurvived) {
  const std::string pieces[] = {
      "<",      ">",       "<color=",           "#",    "</color>",         "<link=\"",
      "<nobr>", "</nobr>", "\xE4\xB8",          "\xFF", "\xF0\x9F\x98\x80", "\n",
      " ",      "中",      std::string(1, '\0')};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int i = 0; i < 12; ++i) text += pieces[Random::Range(0, static_cast<int>(std::size(pieces)))];
    label->setText(text);
    Step();
    EXPECT_EQ(label->layout().lines.back().end, std::ssize(RichText::Parse(text, true).characters));
  }
}

TEST_F(TextTest, ALabelOutlivesAFullAtlas) {
  label->setText("卡牌 Cards");
  const auto before = Display::Capture();
  const int side = Font::defaultFont()->atlas()->width();
  for (char32_t code = U'一'; Font::defaultFont()->atlas()->width() == side; ++code) {
    Font::defaultFont()->GetGlyph(code, 120);
  }
  EXPECT_TRUE(std::ranges::equal(Display::Capture()->pixels(), before->pixels()));
}

TEST_F(TextTest, LocalizeFollowsTheLanguage) {
  RegisterLocalizationAssets();
  Localization::AddSource(std::static_pointer_cast<LanguageSource>(
      AddAsset("Texts.terms", R"({"terms": {"确定": {"en": "OK"}}})")));
  label->setText("确定");
  label->gameObject().AddComponent<Localize>();
  Localization::setCurrentLanguageCode("en");
  EXPECT_EQ(label->text(), "OK");
  Localization::setCurrentLanguageCode("zh-TW");
  EXPECT_EQ(label->text(), "确定");
}

}  // namespace
}  // namespace korvane::test
