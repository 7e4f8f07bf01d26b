/*
 * Keeps integers by key in a map that is read from a JSON file on first use and written back whole
 * at each change.
 */
#include "korvane/platform/core/preferences.h"

#include <map>
#include <nlohmann/json.hpp>

#include "korvane/platform/core/application.h"
#include "korvane/platform/core/field_data.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/core/log.h"

namespace korvane::platform {
namespace {

using Values = std::map<std::string, int>;

std::filesystem::path FilePath() { return Application::persistentDataPath() / "preferences.json"; }

Values Load() {
  try {
    // A missing file is normal before the first `SetInt`, so it gives no warning.
    if (!std::filesystem::exists(FilePath())) return {};
    return ReadValue<Values>(DataFile(Files::ReadText(FilePath()), {.fileName = FilePath().string()}).root());
  } catch (...) {
    Log::Warning("The preferences are damaged, and count as empty. {}", Errors::Message());
    return {};
  }
}

Values& Current() {
  // Loaded by the first call only, so later changes made to the file from outside go unseen, and
  // the next `SetInt` writes over them.
  static Values s_Values = Load();
  return s_Values;
}

}  // namespace

int Preferences::GetInt(const std::string& key, int fallback) {
  const auto found = Current().find(key);
  return found == Current().end() ? fallback : found->second;
}

void Preferences::SetInt(const std::string& key, int value) {
  Current()[key] = value;
  Files::Write(FilePath(), nlohmann::json(Current()).dump(2));
}

}  // namespace korvane::platform
