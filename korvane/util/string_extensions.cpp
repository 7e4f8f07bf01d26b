/*
 * Builds display text from source strings: looks up a translation, joins or formats the result,
 * and wraps text in rich-text tags. The other translating methods all go through `Translate`, so
 * its fallback to the source text holds for them too. The tagging methods look nothing up and take
 * text that is ready to show.
 */
#include "korvane/util/string_extensions.h"

#include "korvane/platform/localization/localization.h"

namespace korvane {

std::string StringExtensions::Translate(std::string_view content, std::string_view prefix,
                                        std::string_view subfix) {
  const std::string translation = Localization::GetTranslation(content);
  // An empty translation counts as none. The prefix and suffix are added in both cases and are not
  // translated themselves.
  return fmt::format("{}{}{}", prefix, translation.empty() ? content : translation, subfix);
}

std::string StringExtensions::TranslateAppend(std::string_view content,
                                              const std::vector<std::string>& subContents) {
  std::string text = Translate(content);
  for (const std::string& piece : subContents) text += Translate(piece);
  return text;
}

std::string StringExtensions::TranslateFormat(std::string_view content,
                                              const std::vector<std::string>& args) {
  // The placeholders are filled after the lookup, so the key is the text with "{0}" still in it.
  // The arguments go in untranslated.
  return Localization::Format(Translate(content), args);
}

std::string StringExtensions::Colorful(std::string_view content, Color color) {
  // Two digits for each channel keep leading zeros: bytes 255, 0 and 10 give "#FF000A".
  return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", Color::ToByte(color.r), Color::ToByte(color.g),
                     Color::ToByte(color.b), content);
}

std::string StringExtensions::NonBreaking(std::string_view content) {
  std::string text = "<nobr>";
  // Going byte by byte is sound for UTF-8, since the bytes of a multi-byte character never equal
  // an ASCII space or hyphen.
  for (const char character : content) {
    if (character == ' ') {
      text += "\u00A0";
    } else if (character == '-') {
      text += "\u2011";
    } else {
      text += character;
    }
  }
  return text + "</nobr>";
}

}  // namespace korvane
