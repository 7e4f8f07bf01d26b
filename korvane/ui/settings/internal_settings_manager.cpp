/*
 * Keeps one shared settings record for the whole program and passes its language to the platform's
 * localization. Init fills the record from defaults and then from the file; ChangeLanguage alters
 * it, and Save writes it back. Refresh reads the record, so the record has to be updated first.
 */
#include "korvane/ui/settings/internal_settings_manager.h"

#include "korvane/platform/core/application.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/device/device.h"
#include "korvane/platform/localization/localization.h"

namespace korvane {
namespace {

std::filesystem::path SettingsPath() { return Application::persistentDataPath() / "internalSettings.json"; }

// Blank text and a JSON null both give false, so neither can replace the defaults.
bool HoldsRecord(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") != std::string::npos &&
         !DataFile(text, {SettingsPath()}).root().isNull();
}

}  // namespace

void InternalSettings::Describe(Type<InternalSettings>& type) {
  type.Field("language", &InternalSettings::language);
}

void InternalSettingsManager::Init() {
  CreateDefaultSettings();
  Log::Guard([] {
    if (!std::filesystem::exists(SettingsPath())) return;
    const std::string text = Files::ReadText(SettingsPath());
    // The parse finishes before the assignment begins, so a throw here leaves the defaults in
    // place.
    if (HoldsRecord(text)) *s_Settings = JsonUtility::FromJson<InternalSettings>(text);
  });
  Refresh();
}

void InternalSettingsManager::ChangeLanguage(LanguageType lan) {
  // Listeners read the language from the record, so it must change before the event is raised.
  s_Settings->language = lan;
  Refresh();
  s_OnLanguageChanged.Invoke();
  Save();
}

void InternalSettingsManager::Save() {
  try {
    Files::Write(SettingsPath(), JsonUtility::ToJson(*s_Settings));
  } catch (...) {
    Log::Error("配置文件保存失败");
    Log::Exception();
  }
}

std::string InternalSettingsManager::ToLanguageCode(LanguageType lan) {
  if (lan == LanguageType::简体中文) return "zh-CN";
  if (lan == LanguageType::繁體中文) return "zh-TW";
  return "en";
}

std::string InternalSettingsManager::currentRegion() { return Device::current().regionCode().value_or("CN"); }

void InternalSettingsManager::Refresh() {
  Localization::setCurrentLanguageCode(ToLanguageCode(s_Settings->language));
}

}  // namespace korvane
