#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>

#include "korvane/platform/core/asset.h"
#include "korvane/platform/core/event.h"
#include "korvane/platform/core/type_info.h"

namespace korvane::platform {

/// A ".terms" file: texts by term and language code.
///
///     { "appName": { "en": "Cards" }, "terms": { "确定": { "zh-TW": "確定", "en": "OK" } } }
class LanguageSource : public Asset {
 public:
  using ByLanguage = std::map<std::string, std::string, std::less<>>;

  static void Describe(Type<LanguageSource>& type);

  ByLanguage appName;
  std::map<std::string, ByLanguage, std::less<>> terms;
};

/// The current language and the sources that translate into it.
class Localization {
 public:
  /// Raised when the language code changes, and when a new source may have changed the texts.
  static inline Event<> onLanguageChanged;

  /// A later source takes precedence. Adding one twice changes nothing.
  static void AddSource(std::shared_ptr<const LanguageSource> source);

  /// "zh-CN" until it is set.
  static const std::string& currentLanguageCode();
  static void setCurrentLanguageCode(std::string code);

  /// Empty when no source has the term in the current language.
  static std::string GetTranslation(std::string_view term);
  /// The application's identifier when no source has a name for it.
  static std::string appName();

  /// Replaces "{0}", "{1}" and so on by the arguments; "{{" and "}}" stand for braces. Throws
  /// `FormatException` for any other brace and for an argument that is not there.
  static std::string Format(std::string_view format, std::span<const std::string> arguments);
};

void RegisterLocalizationAssets();

}  // namespace korvane::platform
