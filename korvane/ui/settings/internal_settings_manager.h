#pragma once

#include <memory>
#include <string>

#include "korvane/platform/core/event.h"
#include "korvane/platform/core/type_info.h"

namespace korvane {

enum class LanguageType { 简体中文, 繁體中文, English };

/// What "internalSettings.json" holds.
struct InternalSettings {
  static void Describe(Type<InternalSettings>& type);

  LanguageType language = LanguageType::English;
};

/// The player's language, kept in "internalSettings.json" in the persistent-data folder.
class InternalSettingsManager {
 public:
  /// The start-up hook: reads the file and applies its language, without raising `onLanguageChanged`. A
  /// missing or damaged file means Simplified Chinese.
  static void Init();

  static const std::shared_ptr<InternalSettings>& settings() { return s_Settings; }
  /// Raised by `ChangeLanguage`, before the file is written.
  static Event<>& onLanguageChanged() { return s_OnLanguageChanged; }

  /// Applies, announces and saves the language, even when it is the current one.
  static void ChangeLanguage(LanguageType lan);
  /// A failure is logged, and leaves the old file whole.
  static void Save();

  /// "zh-CN", "zh-TW" or "en".
  static std::string ToLanguageCode(LanguageType lan);
  /// The device's two-letter region, or "CN".
  static std::string currentRegion();

 private:
  static void Refresh();
  static void CreateDefaultSettings() { s_Settings->language = LanguageType::简体中文; }

  static inline const std::shared_ptr<InternalSettings> s_Settings = std::make_shared<InternalSettings>();
  static inline Event<> s_OnLanguageChanged;
};

}  // namespace korvane
