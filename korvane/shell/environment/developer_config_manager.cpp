/*
 * Reads single settings from a JSON file and converts them to the type asked for. GetValue takes
 * the raw value from Find, which loads the file once; numbers and flags then pass through Unquote
 * and ToScalar, while strings are made directly from the JSON value.
 */
#include "korvane/shell/environment/developer_config_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "korvane/platform/core/application.h"
#include "korvane/platform/core/data_node.h"
#include "korvane/platform/core/files.h"

namespace korvane {
namespace {

using Json = nlohmann::ordered_json;

Json Load() {
  try {
    return ParseJson(Files::ReadText(Application::persistentDataPath() / "developer.json"));
  } catch (const Exception&) {
    // Null is enough for Find, because contains is false for anything but an object.
    return nullptr;
  }
}

Json Find(const std::string& key) {
  static const Json s_ConfigObject = Load();
  return s_ConfigObject.contains(key) ? s_ConfigObject[key] : Json();
}

/// A text stands for the number or the flag that it spells.
Json Unquote(const Json& value) {
  if (!value.is_string()) return value;
  std::string text = value.get<std::string>();
  // JSON knows its literals only in lower case, so this lets "True" count as true.
  std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
  // Text that is not JSON gives a discarded value, which is neither flag nor number and ends as
  // the default.
  return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

template <class T>
T ToScalar(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (!value.is_number()) return {};

  const auto number = value.get<long double>();
  if constexpr (std::same_as<T, bool>) return number != 0;
  // Tested before the cast, which is undefined for a number out of range: 3000000000 asked for as
  // an int gives 0.
  if (number < std::numeric_limits<T>::lowest() || number > std::numeric_limits<T>::max()) return {};
  return static_cast<T>(std::integral<T> ? std::nearbyint(number) : number);
}

}  // namespace

template <class T>
T DeveloperConfigManager::GetValue(const std::string& key) {
  const Json value = Find(key);
  if constexpr (std::same_as<T, std::string>) {
    if (value.is_string()) return value.get<std::string>();
    return value.is_number() || value.is_boolean() ? value.dump() : "";
  } else {
    return ToScalar<T>(Unquote(value));
  }
}

// The template's body is visible only here, so each type that callers use needs its instantiation,
// or linking fails.
template bool DeveloperConfigManager::GetValue(const std::string&);
template int DeveloperConfigManager::GetValue(const std::string&);
template std::int64_t DeveloperConfigManager::GetValue(const std::string&);
template float DeveloperConfigManager::GetValue(const std::string&);
template double DeveloperConfigManager::GetValue(const std::string&);
template std::string DeveloperConfigManager::GetValue(const std::string&);

}  // namespace korvane
