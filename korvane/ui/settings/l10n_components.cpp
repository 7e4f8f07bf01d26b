/*
 * Makes objects follow the player's language. L10NComponent runs the sequence: Awake notes the
 * object's original state through RecordDefaults and subscribes, Start applies the language for
 * the first time, and each later change calls OnLanguageChanged again. The subclasses with a list
 * look up the language's entry and fall back on the noted state; L10NActivator has no list and
 * goes by the names of the children.
 */
#include "korvane/ui/settings/l10n_components.h"

#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/image.h"
#include "korvane/platform/ui/selectable.h"
#include "korvane/platform/ui/text.h"

namespace korvane {

void L10NComponent::Awake() {
  // Defaults come first because OnLanguageChanged overwrites the values they are read from.
  RecordDefaults();
  InternalSettingsManager::onLanguageChanged().Add({this, &L10NComponent::OnLanguageChanged});
}

void L10NComponent::OnDestroy() {
  InternalSettingsManager::onLanguageChanged().Remove({this, &L10NComponent::OnLanguageChanged});
}

void L10NActivator::OnLanguageChanged() {
  const std::string wanted = EnumName(language());
  // The match is exact; when no child has the name, all are switched off.
  for (const Ref<Transform>& child : transform().children())
    child->gameObject().SetActive(child->name() == wanted);
}

void LanguageSpriteStruct::Describe(Type<LanguageSpriteStruct>& type) {
  type.Field("language", &LanguageSpriteStruct::language).Field("sprite", &LanguageSpriteStruct::sprite);
}

void L10NImage::Describe(Type<L10NImage>& type) {
  type.Field("list", &L10NImage::m_List).Field("setNativeSize", &L10NImage::setNativeSize);
}

std::shared_ptr<Sprite> L10NImage::GetCurrentSprite() {
  const LanguageSpriteStruct* entry = Find(m_List);
  // An entry whose sprite is null falls back too.
  return entry && entry->sprite ? entry->sprite : defaultSprite();
}

void L10NImage::RecordDefaults() { m_DefaultSprite = image().sprite(); }

void L10NImage::OnLanguageChanged() {
  image().setSprite(GetCurrentSprite());
  // This comes after the sprite is set, since it sizes the image to the sprite that it has then.
  if (setNativeSize) image().SetNativeSize();
}

Image& L10NImage::image() const { return *GetComponent<Image>(); }

const std::shared_ptr<Sprite>& L10NImage::defaultSprite() {
  if (!m_DefaultSprite) m_DefaultSprite = image().sprite();
  return m_DefaultSprite;
}

void LanguageSpritesStruct::Describe(Type<LanguageSpritesStruct>& type) {
  type.Field("language", &LanguageSpritesStruct::language).Field("sprites", &LanguageSpritesStruct::sprites);
}

void L10NSelectableSpriteSwap::Describe(Type<L10NSelectableSpriteSwap>& type) {
  type.Field("list", &L10NSelectableSpriteSwap::m_List);
}

Ref<Selectable> L10NSelectableSpriteSwap::selectable() const { return GetComponent<Selectable>(); }

// Unlike OnLanguageChanged, this returns a found entry even when all its sprites are null.
const LanguageSpritesStruct::Sprites& L10NSelectableSpriteSwap::GetSprites(LanguageType language) const {
  const LanguageSpritesStruct* entry = Find(m_List, language);
  return entry ? entry->sprites : m_DefaultSprites;
}

void L10NSelectableSpriteSwap::RecordDefaults() {
  const SpriteState& state = selectable()->spriteState();
  m_DefaultSprites = {state.highlightedSprite, state.pressedSprite, state.selectedSprite,
                      state.disabledSprite};
}

void L10NSelectableSpriteSwap::OnLanguageChanged() {
  const LanguageSpritesStruct* entry = Find(m_List);
  // The entry is taken whole: with only the first sprite set, the other three states get null, not
  // their defaults.
  LanguageSpritesStruct::Sprites sprites = entry && !entry->Empty() ? entry->sprites : m_DefaultSprites;
  // An entry can hold fewer than four sprites; the resize fills up with null so that the indexes
  // below exist.
  sprites.resize(LanguageSpritesStruct::kStateCount);
  selectable()->setSpriteState({sprites[0], sprites[1], sprites[2], sprites[3]});
}

void LanguageTmpStruct::Describe(Type<LanguageTmpStruct>& type) {
  type.Field("language", &LanguageTmpStruct::language)
      .Field("character", &LanguageTmpStruct::character)
      .Field("word", &LanguageTmpStruct::word)
      .Field("line", &LanguageTmpStruct::line)
      .Field("parapgraph", &LanguageTmpStruct::parapgraph);
}

void L10NTmpSpaceOptions::Describe(Type<L10NTmpSpaceOptions>& type) {
  type.Field("list", &L10NTmpSpaceOptions::m_List);
}

void L10NTmpSpaceOptions::RecordDefaults() {
  const Text& text = *GetComponent<Text>();
  m_Default = {LanguageType::简体中文, text.characterSpacing(), text.wordSpacing(), text.lineSpacing(),
               text.paragraphSpacing()};
}

void L10NTmpSpaceOptions::OnLanguageChanged() {
  const LanguageTmpStruct* entry = Find(m_List);
  // An entry of zeros is applied as it stands; only a missing one brings back the defaults, as for
  // the Chinese languages in the initial list.
  const LanguageTmpStruct& spacing = entry ? *entry : m_Default;
  Text& text = *GetComponent<Text>();
  text.setCharacterSpacing(spacing.character);
  text.setWordSpacing(spacing.word);
  text.setLineSpacing(spacing.line);
  text.setParagraphSpacing(spacing.parapgraph);
}

}  // namespace korvane
