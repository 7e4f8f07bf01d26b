/*
 * Checks the keyboard once a frame and runs the action that belongs to a pressed key. Escape goes
 * to a stack, where only the newest entry gets it; other keys go through a table of bindings. A
 * blocking entry on the stack puts the other known keys on a disabled list. OnInit has to run
 * first, because escape actions are ignored before it. Each scene preload empties the stack and
 * the disabled list but keeps the bindings.
 */
#include "korvane/ui/overlays/shortcut_manager.h"

#include <algorithm>

#include "korvane/platform/async/timers.h"
#include "korvane/ui/overlays/block_panel.h"
#include "korvane/ui/scenes/events/scene_events.h"

namespace korvane {
namespace {

bool Has(const std::vector<KeyCode>& keys, KeyCode key) { return std::ranges::find(keys, key) != keys.end(); }

}  // namespace

void ShortcutManager::OnInit() {
  // A second call does nothing, so the frame check and the scene handler are added once.
  if (std::exchange(s_HasInited, true)) return;
  Timers::EveryFrame(&ProccessShortcut);
  SceneEvents::onPreload().Add(&OnScenePreload);
}

void ShortcutManager::AddEscAction(Action<> action, bool block) {
  // An action already on the stack keeps its place and its block setting.
  if (!s_HasInited || !action || std::ranges::count(s_EscDatas, action, &EscStruct::action) > 0) return;
  s_EscDatas.push_back({std::move(action), block});
  if (block) DisableShortcutsExclude(KeyCode::Escape);
}

void ShortcutManager::RemoveEscAction(const Action<>& action) {
  const auto entry = std::ranges::find(s_EscDatas, action, &EscStruct::action);
  if (entry == s_EscDatas.end()) return;
  s_EscDatas.erase(entry);

  // The entry removed may be anywhere in the stack, so the new top decides. If a plain entry above
  // a blocking one goes, the keys are blocked again; if the blocking one goes from below, they are
  // released.
  if (!s_EscDatas.empty() && s_EscDatas.back().block) {
    DisableShortcutsExclude(KeyCode::Escape);
  } else {
    ResetDisableShortcuts();
  }
}

void ShortcutManager::RegisterAction(KeyCode key, Action<> action) {
  if (!action) return;
  if (!Has(ALL_KEYS, key)) ALL_KEYS.push_back(key);
  for (auto& [boundKey, boundAction] : s_ActionMaps) {
    if (boundKey != key) continue;
    // A key has one binding, and registering it again replaces the action in its old place.
    boundAction = std::move(action);
    return;
  }
  s_ActionMaps.emplace_back(key, std::move(action));
}

void ShortcutManager::UnregisterAction(KeyCode key) {
  std::erase(ALL_KEYS, key);
  std::erase_if(s_ActionMaps, [key](const auto& binding) { return binding.first == key; });
}

// Only adds to the disabled list: a key in codes that is already disabled stays so.
void ShortcutManager::DisableShortcutsExclude(const std::vector<KeyCode>& codes) {
  for (const KeyCode key : ALL_KEYS) {
    if (!Has(codes, key)) DisableShortcutsInclude(key);
  }
}

void ShortcutManager::DisableShortcutsInclude(const std::vector<KeyCode>& codes) {
  for (const KeyCode key : codes) {
    if (!Has(s_DisableKeys, key)) s_DisableKeys.push_back(key);
  }
}

void ShortcutManager::ProccessShortcut() {
  // While the block panel shows, no shortcut runs, not even Escape.
  if (BlockPanel::GetIsShowing() || !s_Active || !Input::anyKeyDown()) return;

  // An owner that was destroyed cannot take its action off any more, and would hold the back key for good.
  while (!s_EscDatas.empty() && !s_EscDatas.back().action)
    RemoveEscAction(Action<>(s_EscDatas.back().action));

  if (IsPressed(KeyCode::Escape)) {
    if (!s_EscDatas.empty()) s_EscDatas.back().action();
    // Escape ends the check even when the stack is empty, so it does not reach the bindings.
    return;
  }
  // Walks a copy, because an action may register or remove bindings. Each key is tested only at
  // its turn, so when one action disables the others, those after it no longer run in this frame.
  for (const auto& [key, action] : std::vector(s_ActionMaps)) {
    if (IsPressed(key)) action();
  }
}

bool ShortcutManager::IsPressed(KeyCode key) { return Input::GetKeyDown(key) && !Has(s_DisableKeys, key); }

void ShortcutManager::OnScenePreload(const std::string&) {
  s_Active = true;
  s_DisableKeys.clear();
  s_EscDatas.clear();
}

}  // namespace korvane
