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

// Registers the widget classes with api. Spawn hands out the address of the spawner's list, not a
// copy, so a script that wants to keep the instances beyond the next Spawn has to copy them.
// Spawn<T> checks results before it spawns, so a null argument leaves the spawner as it was. A
// missing component is found only afterwards: if the third of three instances has no T, the call
// throws with two entries in results, and the spawner is not set back to what it showed before.
void BindWidgets(ScriptApi& api) {
  // Both events are members of the trigger itself, so what a script subscribes to is the same
  // event that C++ code raises.
  api.Class<LongPressedEventTrigger>()
      .UIEvent("onShortPressed", &LongPressedEventTrigger::onShortPressed)
      .UIEvent("onLongPressed", &LongPressedEventTrigger::onLongPressed);
  // Bound as a static, so a script can measure a text without having an input field at hand.
  api.Class<TMPInputFieldBytesLimit>().Static("GetStringLength", &TMPInputFieldBytesLimit::GetStringLength,
                                              {"str"});
  // Writes go through setIsShow, so a script's change takes the same path as one made in C++.
  api.Class<RedDot>().Property("isShow", &RedDot::isShow, &RedDot::setIsShow);

  // The script holds the spawner's own list of results, which the spawner refills and empties.
  api.Class<PrefabSpawner>()
      .Summary("Shows exactly as many copies of a template as it is asked for, and reuses them.")
      .Method("DespawnAll", &PrefabSpawner::DespawnAll)
      .Method("Spawn", [](PrefabSpawner& spawner, int count) { return &spawner.Spawn(count); }, {"count"})
      .Summary("The spawner's own list of the instances that it shows, which the next Spawn refills.")
      .Code(R"(
  [Summary("Spawn(count), then fills results, in order, with the T of each instance shown. Throws " +
           "ArgumentNullException without results, and InvalidCastException at an instance without a T, " +
           "with results holding those before it.")]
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
  // Read-only as `ReadOnlyCollection<T>` is, so that it serves where the script wants an `IList<T>`.
  using Objects = PrefabSpawner::Objects;
  // The registered name nests the class in PrefabSpawner, where the code of Spawn<T> calls it
  // Objects. The indexer's cast to uint rejects both ends in one comparison, as -1 becomes
  // 4294967295. CopyTo checks the room before it writes: three instances do not fit an array of
  // five from index 3, and the array stays untouched. The enumerator reads Version at its first
  // step, not when it is created, and compares it right after each yield, before Count, so a list
  // emptied during the last step is still noticed. The changing members are explicit, so they can
  // be reached only through the interfaces.
  api.Class<Objects>("PrefabSpawner.Objects")
      .Summary(
          "The instances that a spawner shows, in order. A change to the list throws NotSupportedException, "
          "and a loop over it throws InvalidOperationException at its next step once Spawn or DespawnAll has "
          "refilled it.")
      .Implements("IList<GameObject>")
      .Implements("IReadOnlyList<GameObject>")
      .Property("Count", [](const Objects& list) { return static_cast<int>(list.size()); })
      .Method("At", [](const Objects& list, int index) { return list.at(index); }, {"index"})
      .Internal()
      .Property("Version", [](const Objects& list) { return static_cast<std::int64_t>(list.version); })
      .Internal()
      .Code(R"(
  static System.NotSupportedException NotYours() =>
      new System.NotSupportedException("This list is the spawner's own: Spawn and DespawnAll change it.");

  public GameObject this[int index] {
    get {
      if ((uint)index >= (uint)Count) throw new System.ArgumentOutOfRangeException(nameof(index));
      return At(index);
    }
  }
  public int IndexOf(GameObject item) {
    for (int i = 0, count = Count; i < count; ++i) {
      if (EqualityComparer<GameObject>.Default.Equals(At(i), item)) return i;
    }
    return -1;
  }
  public bool Contains(GameObject item) => IndexOf(item) >= 0;
  public void CopyTo(GameObject[] array, int arrayIndex) {
    if (array == null) throw new System.ArgumentNullException(nameof(array));
    if (arrayIndex < 0) throw new System.ArgumentOutOfRangeException(nameof(arrayIndex));
    int count = Count;
    if (array.Length - arrayIndex < count) {
      throw new System.ArgumentException("The array is too short.", nameof(array));
    }
    for (int i = 0; i < count; ++i) array[arrayIndex + i] = At(i);
  }
  // As List<T>'s does, a loop fails at its next step once the list has changed.
  public IEnumerator<GameObject> GetEnumerator() {
    long version = Version;
    for (int i = 0; i < Count; ++i) {
      yield return At(i);
      if (Version != version) {
        throw new System.InvalidOperationException(
            "The spawner's list changed during the loop: Spawn and DespawnAll refill it.");
      }
    }
  }
  System.Collections.IEnumerator System.Collections.IEnumerable.GetEnumerator() => GetEnumerator();

  bool ICollection<GameObject>.IsReadOnly => true;
  GameObject IList<GameObject>.this[int index] {
    get { return this[index]; }
    set { throw NotYours(); }
  }
  void IList<GameObject>.Insert(int index, GameObject item) { throw NotYours(); }
  void IList<GameObject>.RemoveAt(int index) { throw NotYours(); }
  void ICollection<GameObject>.Add(GameObject item) { throw NotYours(); }
  void ICollection<GameObject>.Clear() { throw NotYours(); }
  bool ICollection<GameObject>.Remove(GameObject item) { throw NotYours(); })");
  // Page count and jump are separate calls, so a script that changes both should set pageCount
  // first, so that pageIndex refers to the new pages.
  api.Class<ScrollSnapPagination>()
      .Property("pageCount", &ScrollSnapPagination::pageCount, &ScrollSnapPagination::setPageCount)
      .Method("JumpToPage", &ScrollSnapPagination::JumpToPage, {"pageIndex"});

  // With a getter alone, isConfirmed is read-only to scripts: they can ask for the answer but not
  // give it. Naming UIPanelBase as the base lets a script use the panel wherever it expects one of
  // those.
  api.Class<UserInfoProtectHintPanel, UIPanelBase>().Property("isConfirmed",
                                                              &UserInfoProtectHintPanel::isConfirmed);
  // These are bound as plain fields, so a script's write lands in the object directly, without
  // passing through a setter.
  api.Class<BattleSceneParams>()
      .Field("shadowRotation", &BattleSceneParams::shadowRotation)
      .Field("shadowColor", &BattleSceneParams::shadowColor)
      .Field("shadowScale", &BattleSceneParams::shadowScale)
      .Field("light2DDarknessColor", &BattleSceneParams::light2DDarknessColor);
}

}  // namespace korvane
