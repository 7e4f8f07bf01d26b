// The edition's switches, the developer's settings, the phone and the scene events.

#include "korvane/platform/script/binding.h"
#include "korvane/shell/environment/developer_config_manager.h"
#include "korvane/shell/environment/global_define.h"
#include "korvane/shell/environment/native_api.h"
#include "korvane/shell/environment/system_utils.h"
#include "korvane/shell/environment/tap_tap_achievement_callback.h"
#include "korvane/ui/scenes/events/scene_events.h"

namespace korvane {

// Apart from the achievement callback, what is bound here is static, so scripts use it without
// creating anything.
void BindEnvironment(ScriptApi& api) {
  // Only useReleasePreviewServer has a setter. The other switches can be read by scripts but are
  // decided on the native side.
  api.StaticClass("GlobalDefine")
      .StaticField("GAME_PLATFORM", &GlobalDefine::GAME_PLATFORM)
      .StaticProperty("useLocalServer", &GlobalDefine::useLocalServer)
      .StaticProperty("useLanServer", &GlobalDefine::useLanServer)
      .StaticProperty("useDevelopStableServer", &GlobalDefine::useDevelopStableServer)
      .StaticProperty("isOversea", &GlobalDefine::isOversea)
      .StaticProperty("isSteamChina", &GlobalDefine::isSteamChina)
      .StaticProperty("useReleasePreviewServer", &GlobalDefine::useReleasePreviewServer,
                      &GlobalDefine::setUseReleasePreviewServer)
      .StaticProperty("apiUrl", &GlobalDefine::apiUrl);

  // GetValue<T> sends the .NET name of T, GetAs picks the matching native read, and the C# side
  // converts the boxed result back to T. For example, GetValue<int> sends "Int32". A type that is
  // not listed, such as uint with "UInt32", gives an empty value, which becomes default(T).
  api.StaticClass("DeveloperConfigManager")
      .Summary(
          "The developer's own settings: one JSON object in \"developer.json\" in the persistent-data "
          "folder, read once. The game never writes it.")
      .Static("GetAs",
              [](const std::string& type, const std::string& key) -> std::any {
                // These are the names of .NET types, not the C# keywords: bool is Boolean and long
                // is Int64.
                if (type == "Boolean") return DeveloperConfigManager::GetValue<bool>(key);
                if (type == "Int32") return DeveloperConfigManager::GetValue<int>(key);
                if (type == "Int64") return DeveloperConfigManager::GetValue<std::int64_t>(key);
                // A float is read as a double and narrowed only by Convert.ChangeType on the C#
                // side.
                if (type == "Single" || type == "Double")
                  return DeveloperConfigManager::GetValue<double>(key);
                if (type != "String") return {};
                // An empty text counts as no value, so the script gets null for it, the default of
                // string.
                const auto text = DeveloperConfigManager::GetValue<std::string>(key);
                return text.empty() ? std::any() : text;
              },
              {"type", "key"})
      .Internal()
      .Code(R"(
  [Summary("A missing file or key, and a value that does not convert to T, give T's default.")]
  public static T GetValue<T>(string key) {
    object value = GetAs(typeof(T).Name, key);
    return value == null ? default(T) : (T)System.Convert.ChangeType(value, typeof(T));
  })");

  api.StaticClass("SystemUtils")
      .StaticProperty("autoSleep", &SystemUtils::autoSleep, &SystemUtils::setAutoSleep)
      .StaticField("autoSleepTime", &SystemUtils::autoSleepTime)
      .Static("RequestStoreReview", &SystemUtils::RequestStoreReview);

  api.StaticClass("TaskbarIconFlasher").Static("Flash", &TaskbarIconFlasher::Flash);

  // The class below names this interface as its base, so a script can create one with new and hand
  // it over wherever the interface is expected.
  api.Interface<IAchievementCallback>();
  api.Class<TapTapAchievementCallback, IAchievementCallback>().Constructor();

  // Scripts see SceneLoader, but its events and state come from SceneEvents.
  api.StaticClass("SceneLoader")
      .StaticEvent<"UIAction<>">("onPreload", &SceneEvents::onPreload)
      .StaticEvent<"UIAction<>">("onLoaded", &SceneEvents::onLoaded)
      .StaticProperty("currentSceneName", &SceneEvents::currentSceneName)
      .StaticProperty("isLoading", &SceneEvents::isLoading)
      .StaticProperty("isSplash", &SceneEvents::isSplash);
}

}  // namespace korvane
