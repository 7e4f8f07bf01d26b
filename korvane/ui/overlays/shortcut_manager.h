#pragma once

#include <string>
#include <utility>
#include <vector>

#include "korvane/platform/core/delegate.h"
#include "korvane/platform/core/input.h"

namespace korvane {

/// The back key and the keyboard's shortcuts. All of them rest while the blocker is showing.
///
/// The back key runs the top action of a stack, and the action's owner takes it off again. A scene change
/// empties the stack and enables everything; shortcuts stay registered.
class ShortcutManager {
 public:
  struct EscStruct {
    Action<> action;
    /// Whether it disables the other keys.
    bool block = false;
  };

  /// The start-up hook. Until it has run, nothing can be put on the stack.
  static void OnInit();

  static bool active() { return s_Active; }
  static void setActive(bool active) { s_Active = active; }

  /// Does nothing for an action that is on the stack already. With `block`, the keys registered so far are
  /// disabled until a removal leaves no blocking action on top.
  static void AddEscAction(Action<> action, bool block = false);
  static void RemoveEscAction(const Action<>& action);

  /// Replaces the key's action. One for Escape never runs.
  static void RegisterAction(KeyCode key, Action<> action);
  static void UnregisterAction(KeyCode key);

  /// Disables every known key but these.
  static void DisableShortcutsExclude(const std::vector<KeyCode>& codes);
  static void DisableShortcutsExclude(KeyCode code) { DisableShortcutsExclude(std::vector{code}); }
  static void DisableShortcutsInclude(const std::vector<KeyCode>& codes);
  static void DisableShortcutsInclude(KeyCode code) { DisableShortcutsInclude(std::vector{code}); }
  static void ResetDisableShortcuts() { s_DisableKeys.clear(); }

 private:
  static void ProccessShortcut();
  static void OnScenePreload(const std::string& sceneName);
  static bool IsPressed(KeyCode key);

  static inline bool s_Active = true;
  static inline bool s_HasInited = false;
  /// From the bottom up.
  static inline std::vector<EscStruct> s_EscDatas;
  static inline std::vector<KeyCode> ALL_KEYS{KeyCode::Escape};
  static inline std::vector<KeyCode> s_DisableKeys;
  /// In the order of registration.
  static inline std::vector<std::pair<KeyCode, Action<>>> s_ActionMaps;
};

}  // namespace korvane
