#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "korvane/platform/core/component.h"
#include "korvane/platform/render/sprite.h"
#include "korvane/ui/settings/internal_settings_manager.h"

namespace korvane {

namespace platform {
class Image;
class Selectable;
class Text;
}  // namespace platform

/// The base of what follows the language: it applies the language before its first frame and at each change,
/// also while it is inactive.
class L10NComponent : public Component {
 protected:
  /// Notes what the object was made with, to fall back on.
  virtual void RecordDefaults() {}
  virtual void OnLanguageChanged() = 0;

  static LanguageType language() { return InternalSettingsManager::settings()->language; }

  /// The first entry for the language, or null.
  template <class Entry>
  static const Entry* Find(const std::vector<Entry>& list, LanguageType wanted = language()) {
    const auto found = std::ranges::find(list, wanted, &Entry::language);
    return found == list.end() ? nullptr : &*found;
  }

 private:
  void Awake() final;
  void Start() final { OnLanguageChanged(); }
  void OnDestroy() final;
};

/// Of its direct children, activates only those named after the language: "简体中文", "繁體中文" or
/// "English".
class L10NActivator : public L10NComponent {
 private:
  void OnLanguageChanged() override;
};

struct LanguageSpriteStruct {
  static void Describe(Type<LanguageSpriteStruct>& type);

  LanguageType language{};
  std::shared_ptr<Sprite> sprite;
};

/// Gives the image on its object a sprite for each language.
class L10NImage : public L10NComponent {
 public:
  static void Describe(Type<L10NImage>& type);

  /// The language's sprite, or else the one that the image was made with.
  std::shared_ptr<Sprite> GetCurrentSprite();

  bool setNativeSize = true;

 private:
  void RecordDefaults() override;
  void OnLanguageChanged() override;
  Image& image() const;
  const std::shared_ptr<Sprite>& defaultSprite();

  std::vector<LanguageSpriteStruct> m_List{
      {LanguageType::简体中文}, {LanguageType::繁體中文}, {LanguageType::English}};
  std::shared_ptr<Sprite> m_DefaultSprite;
};

struct LanguageSpritesStruct {
  /// Highlighted, pressed, selected and disabled.
  using Sprites = std::vector<std::shared_ptr<Sprite>>;
  static constexpr std::size_t kStateCount = 4;

  static void Describe(Type<LanguageSpritesStruct>& type);

  /// Whether it has no sprite at all.
  bool Empty() const { return std::ranges::count(sprites, nullptr) == std::ssize(sprites); }

  LanguageType language{};
  Sprites sprites = Sprites(kStateCount);
};

/// Gives the control on its object its four state sprites for each language.
class L10NSelectableSpriteSwap : public L10NComponent {
 public:
  static void Describe(Type<L10NSelectableSpriteSwap>& type);

  Ref<Selectable> selectable() const;
  /// The language's entry, or else what the control was made with.
  const LanguageSpritesStruct::Sprites& GetSprites(LanguageType language) const;

 private:
  void RecordDefaults() override;
  void OnLanguageChanged() override;

  std::vector<LanguageSpritesStruct> m_List{
      {LanguageType::简体中文}, {LanguageType::繁體中文}, {LanguageType::English}};
  LanguageSpritesStruct::Sprites m_DefaultSprites;
};

/// The four spacings of a text.
struct LanguageTmpStruct {
  static void Describe(Type<LanguageTmpStruct>& type);

  LanguageType language{};
  float character = 0;
  float word = 0;
  float line = 0;
  float parapgraph = 0;
};

/// Gives the text on its object its spacings for each language.
class L10NTmpSpaceOptions : public L10NComponent {
 public:
  static void Describe(Type<L10NTmpSpaceOptions>& type);

 private:
  void RecordDefaults() override;
  void OnLanguageChanged() override;

  std::vector<LanguageTmpStruct> m_List{{LanguageType::English}};
  LanguageTmpStruct m_Default;
};

}  // namespace korvane
