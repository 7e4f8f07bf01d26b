/*
 * Looks up texts and the application's name in the current language, and fills arguments into
 * format texts. Lookups walk the sources from the newest to the oldest and take the first text
 * that is not empty. Adding a source or changing the language raises `onLanguageChanged` after the
 * new state is stored, so handlers already read the new texts.
 */
#include "korvane/platform/localization/localization.h"

#include <algorithm>
#include <charconv>

#include "korvane/platform/core/application.h"
#include "korvane/platform/core/type.h"

namespace korvane::platform {
namespace {

/// The latest comes first.
std::vector<std::shared_ptr<const LanguageSource>> s_Sources;
std::string s_LanguageCode = "zh-CN";

std::string InCurrentLanguage(const LanguageSource::ByLanguage& texts) {
  const auto found = texts.find(s_LanguageCode);
  return found == texts.end() ? "" : found->second;
}

}  // namespace

void LanguageSource::Describe(Type<LanguageSource>& type) {
  type.Field("appName", &LanguageSource::appName).Field("terms", &LanguageSource::terms);
}

void Localization::AddSource(std::shared_ptr<const LanguageSource> source) {
  if (!source || std::ranges::count(s_Sources, source) > 0) return;
  s_Sources.insert(s_Sources.begin(), std::move(source));
  onLanguageChanged.Invoke();
}

const std::string& Localization::currentLanguageCode() { return s_LanguageCode; }

void Localization::setCurrentLanguageCode(std::string code) {
  // Setting the same code again raises no event.
  if (s_LanguageCode == code) return;
  s_LanguageCode = std::move(code);
  onLanguageChanged.Invoke();
}

std::string Localization::GetTranslation(std::string_view term) {
  for (const auto& source : s_Sources) {
    const auto found = source->terms.find(term);
    if (found == source->terms.end()) continue;
    // An empty text counts as missing, so an older source can still supply the term.
    if (std::string text = InCurrentLanguage(found->second); !text.empty()) return text;
  }
  return "";
}

std::string Localization::appName() {
  for (const auto& source : s_Sources) {
    if (std::string name = InCurrentLanguage(source->appName); !name.empty()) return name;
  }
  return Application::identifier();
}

std::string Localization::Format(std::string_view format, std::span<const std::string> arguments) {
  std::string text;
  const char* end = format.data() + format.size();
  for (const char* next = format.data(); next != end;) {
    const char character = *next++;
    if (character != '{' && character != '}') {
      text += character;
    } else if (next != end && *next == character) {
      text += *next++;
    } else {
      // The index starts out of range, and `from_chars` leaves it so when it finds no number or
      // one too large; "{}" therefore fails the check below. For "{1}" with two arguments it
      // becomes 1 and `next` stops at the closing brace.
      std::size_t index = arguments.size();
      next = std::from_chars(next, end, index).ptr;
      // The test for the end must come before `*next++`, which would otherwise read past the text.
      if (character == '}' || next == end || *next++ != '}' || index >= arguments.size()) {
        throw FormatException("The format text \"" + std::string(format) + "\" does not fit its arguments.");
      }
      text += arguments[index];
    }
  }
  return text;
}

void RegisterLocalizationAssets() {
  AssetKinds::Register(".terms", [](AssetFile& file) {
    const auto source = std::make_shared<LanguageSource>();
    ReadValue(DataFile(file).root(), *source);
    return source;
  });
}

}  // namespace korvane::platform
