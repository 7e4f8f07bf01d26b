/*
 * Checks how the chosen language is read from the settings file, announced, saved and followed by
 * components. The tests write or block that file themselves and call Init() again where the game
 * would restart. The language code in Localization and the logged errors show the outcome.
 */
#include "korvane/platform/core/files.h"
#include "korvane/platform/localization/localization.h"
#include "korvane/platform/ui/image.h"
#include "korvane/platform/ui/selectable.h"
#include "korvane/platform/ui/text.h"
#include "korvane/ui/settings/components.h"
#include "korvane/ui/settings/l10n_components.h"
#include "tests/support/ui/ui_test.h"

namespace korvane::test {
namespace {

class LanguageTest : public UiTest {
 protected:
  // The base class is constructed first, so its data folder is already known here.
  const std::filesystem::path file = app.dataFolder / "internalSettings.json";
};

TEST_F(LanguageTest, TheFileDecidesTheLanguageAtStart) {
  InternalSettingsManager::Init();
  EXPECT_EQ(Localization::currentLanguageCode(), "zh-CN");
  // Starting with the default language does not write a file.
  EXPECT_FALSE(std::filesystem::exists(file));

  // Text that holds no settings, like "null", gives the same zh-CN as a missing file. An object
  // without the field, or with an unknown number such as 7, gives en. Broken JSON falls back to
  // zh-CN and is the one case that logs an error.
  const std::tuple<std::string, std::string, int> cases[] = {
      {R"({"language":1})", "zh-TW", 0}, {"null", "zh-CN", 0},           {"{}", "en", 0}, {"", "zh-CN", 0},
      {R"({"language":7})", "en", 0},    {R"({"language")", "zh-CN", 1},
  };
  for (const auto& [content, code, errors] : cases) {
    Files::Write(file, content);
    InternalSettingsManager::Init();
    EXPECT_EQ(Localization::currentLanguageCode(), code) << content;
    EXPECT_THAT(TakeErrors(), SizeIs(errors)) << content;
  }
}

TEST_F(LanguageTest, AChangeIsAnnouncedBeforeItIsSavedAndSurvivesARestart) {
  std::string heard;
  InternalSettingsManager::onLanguageChanged().Add([&] {
    // Whether the file exists at this moment tells if the announcement came before the first save.
    heard += Localization::currentLanguageCode() + (std::filesystem::exists(file) ? " saved " : " ");
  });
  InternalSettingsManager::ChangeLanguage(LanguageType::繁體中文);
  // Choosing the same language again is announced too; by now the file from the first save exists.
  InternalSettingsManager::ChangeLanguage(LanguageType::繁體中文);
  EXPECT_EQ(heard, "zh-TW zh-TW saved ");
  EXPECT_EQ(Files::ReadText(file), R"({"language":1})");

  // Changed in memory without a save, so Init() has to bring back the value in the file.
  InternalSettingsManager::settings()->language = LanguageType::English;
  InternalSettingsManager::Init();
  EXPECT_EQ(InternalSettingsManager::settings()->language, LanguageType::繁體中文);
}

TEST_F(LanguageTest, AFailedSaveIsLoggedAndTheLanguageStillChanges) {
  // A directory in the file's place makes the save fail.
  std::filesystem::create_directory(file);
  InternalSettingsManager::ChangeLanguage(LanguageType::English);
  EXPECT_EQ(Localization::currentLanguageCode(), "en");
  EXPECT_THAT(TakeErrors(), ElementsAre("配置文件保存失败", StartsWith("IOException")));
}

TEST_F(LanguageTest, ComponentsFollowEvenWhileInactiveAndFallBackToWhatTheyWereMadeWith) {
  RegisterSettingsComponents();
  InternalSettingsManager::Init();
  const auto circle = AddSampleAsset("Circle");
  const auto check = AddSampleAsset("Check");
  // English has its own sprites, 繁體中文 has an entry without one, and 简体中文 has no entry, so the last
  // two fall back to the circle. The second place in the sprites list is the pressed sprite. Of
  // the children, the one named like the language is switched on, so 繁體中文 switches both off.
  const auto object = SpawnUi(R"({"rect": {}, "components": [{"type": "L10NActivator"},
      {"type": "Image", "sprite": {"asset": "Circle"}},
      {"type": "L10NImage", "list": [{"language": "English", "sprite": {"asset": "Check"}}, {"language": "繁體中文"}]},
      {"type": "Button", "spriteState": {"pressedSprite": {"asset": "Circle"}}},
      {"type": "L10NSelectableSpriteSwap", "list": [{"language": "English", "sprites": [null, {"asset": "Check"}]}, {"language": "繁體中文"}]}],
    "children": [{"name": "English"},
      {"name": "简体中文", "rect": {}, "components": [{"type": "Text", "wordSpacing": 4}, {"type": "L10NTmpSpaceOptions"}]}]})");
  // Switched off after it was built, so the components have to hear of changes while inactive.
  object->SetActive(false);

  // English comes first, so the later cases must restore the original sprite and the word spacing
  // of 4 after both were replaced.
  const std::tuple<LanguageType, std::shared_ptr<Asset>, float, bool, bool> cases[] = {
      {LanguageType::English, check, 0, true, false},
      {LanguageType::繁體中文, circle, 4, false, false},
      {LanguageType::简体中文, circle, 4, false, true},
  };
  for (const auto& [language, sprite, spacing, isEnglishOn, isChineseOn] : cases) {
    InternalSettingsManager::ChangeLanguage(language);
    EXPECT_EQ(object->GetComponent<Image>()->sprite(), sprite);
    EXPECT_EQ(object->GetComponent<Selectable>()->spriteState().pressedSprite, sprite);
    // The argument includes inactive objects; without it the text would not be found here.
    EXPECT_EQ(object->GetComponentInChildren<Text>(true)->wordSpacing(), spacing);
    EXPECT_EQ(object->children()[0]->activeSelf(), isEnglishOn);
    EXPECT_EQ(object->children()[1]->activeSelf(), isChineseOn);
  }
}

}  // namespace
}  // namespace korvane::test
