// The widgets that a script drives.

#include "korvane/platform/script/binding.h"
#include "korvane/ui/widgets/input_field_helpers.h"
#include "korvane/ui/widgets/long_pressed_event_trigger.h"
#include "korvane/ui/widgets/prefab_spawner.h"
#include "korvane/ui/widgets/red_dot.h"
#include "korvane/ui/widgets/scene_helpers.h"
#include "korvane/ui/widgets/scroll_snap_helpers.h"
#include "korvane/ui/widgets/small_panels.h"

namespace korvane {

void BindWidgets(ScriptApi& api) {
  api.Class<LongPressedEventTrigger>()
      .UIEvent("onShortPressed", &LongPressedEventTrigger::onShortPressed)
      .UIEvent("onLongPressed", &LongPressedEventTrigger::onLongPressed);
  api.Class<TMPInputFieldBytesLimit>().Static("GetStringLength", &TMPInputFieldBytesLimit::GetStringLength,
                                              {"str"});
  api.Class<RedDot>().Property("isShow", &RedDot::isShow, &RedDot::setIsShow);

  api.Class<PrefabSpawner>()
      .Method("DespawnAll", &PrefabSpawner::DespawnAll)
      .Method("Spawn", [](PrefabSpawner& spawner, int count) { return spawner.Spawn(count); }, {"count"})
      .Code(R"(
  public void Spawn<T>(int count, List<T> results) where T : class {
    if (results == null) throw new System.ArgumentNullException(nameof(results));
    GameObject[] instances = Spawn(count);
    results.Clear();
    foreach (GameObject instance in instances) {
      T component = instance.GetComponent<T>();
      if (component == null) throw new System.InvalidCastException(typeof(T).Name);
      results.Add(component);
    }
  })");
  api.Class<ScrollSnapPagination>()
      .Property("pageCount", &ScrollSnapPagination::pageCount, &ScrollSnapPagination::setPageCount)
      .Method("JumpToPage", &ScrollSnapPagination::JumpToPage, {"pageIndex"});

  api.Class<UserInfoProtectHintPanel, UIPanelBase>().Property("isConfirmed",
                                                              &UserInfoProtectHintPanel::isConfirmed);
  api.Class<BattleSceneParams>()
      .Field("shadowRotation", &BattleSceneParams::shadowRotation)
      .Field("shadowColor", &BattleSceneParams::shadowColor)
      .Field("shadowScale", &BattleSceneParams::shadowScale)
      .Field("light2DDarknessColor", &BattleSceneParams::light2DDarknessColor);
}

}  // namespace korvane
