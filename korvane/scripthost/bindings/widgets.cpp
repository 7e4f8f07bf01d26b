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

  // The script holds the spawner's own list of results, which the spawner refills and empties.
  api.Class<PrefabSpawner>()
      .Method("DespawnAll", &PrefabSpawner::DespawnAll)
      .Method("Spawn", [](PrefabSpawner& spawner, int count) { return &spawner.Spawn(count); }, {"count"})
      .Code(R"(
  public void Spawn<T>(int count, List<T> results) where T : class {
    if (results == null) throw new System.ArgumentNullException(nameof(results));
    Objects instances = Spawn(count);
    results.Clear();
    foreach (GameObject instance in instances) {
      T component = instance.GetComponent<T>();
      if (component == null) throw new System.InvalidCastException(typeof(T).Name);
      results.Add(component);
    }
  })");
  using Objects = PrefabSpawner::Objects;
  api.Class<Objects>("PrefabSpawner.Objects")
      .Implements("IReadOnlyList<GameObject>")
      .Property("Count", [](const Objects& list) { return static_cast<int>(list.size()); })
      .Method("At", [](const Objects& list, int index) { return list.at(index); }, {"index"})
      .Internal()
      .Code(R"(
  public GameObject this[int index] {
    get {
      if ((uint)index >= (uint)Count) throw new System.ArgumentOutOfRangeException(nameof(index));
      return At(index);
    }
  }
  public IEnumerator<GameObject> GetEnumerator() {
    for (int i = 0; i < Count; ++i) yield return At(i);
  }
  System.Collections.IEnumerator System.Collections.IEnumerable.GetEnumerator() => GetEnumerator();)");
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
