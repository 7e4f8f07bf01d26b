// A bridge's call of an empty script method, against the runtime's bare call of it; and a scrolling frame of
// a long list of script cells, against that of a short one.

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <mutex>

#include "bench/harness.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/core/loop.h"
#include "korvane/platform/core/scene.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/canvas.h"
#include "korvane/platform/ui/image.h"
#include "korvane/scripthost/bridges/ilr_fancy_views.h"
#include "korvane/scripthost/components.h"
#include "korvane/scripthost/ilr_manager.h"

namespace korvane::bench {
namespace {

// Exposes one script method in two ways: `Refresh` for the timed loop and `Verify` for a check
// before it. The method is looked up once, in `OnInit`, so a timed call does not pay for the
// search.
class IdleBridge : public ILRComponentBridge {
 public:
  void Refresh() const { InvokeMethod(m_OnRefresh); }
  /// Unlike `Refresh`, it lets errors out.
  void Verify() const { Require(m_OnRefresh, "OnRefresh").Invoke(GetILRObject()); }

 private:
  void OnInit() override { m_OnRefresh = FindMethod("OnRefresh"); }

  const ScriptMethod* m_OnRefresh = nullptr;
};

void StartHost() {
  // The types have to be registered before `Spawn` instantiates a prefab that names them.
  ComponentTypes::Register<Canvas, Image, Scroller, IdleBridge>();
  RegisterScriptHostComponents();
  // With its symbols, as a game ships them.
  ILRManager::InitFrom([](const std::string& key) {
    // The symbols lie beside the script under the same name with ".mdb" added. Any other key gets
    // the script itself.
    return std::make_shared<TextAsset>(
        Files::ReadBytes(key == ILRManager::kSymbolsKey ? KORVANE_SCRIPT ".mdb" : KORVANE_SCRIPT));
  });
}

Ref<GameObject> Spawn(std::string_view json) {
  static std::once_flag s_Started;
  // The host is started by the first spawn and shared by later ones. If the start throws, the flag
  // stays unset and the next spawn tries again.
  std::call_once(s_Started, StartHost);
  return Instantiate(Prefab({"Bench.prefab", {json.begin(), json.end()}}).root());
}

// The bridge is spawned once and kept for both sides, so they call the same script object.
// `Verify` runs on each request, before any timing, since a failing `Refresh` would not show and
// would be timed as if it had worked.
const IdleBridge& Bridge() {
  static const Ref<IdleBridge> s_Bridge =
      Spawn(R"({"components": [{"type": "IdleBridge", "scriptName": "Idle"}]})")->GetComponent<IdleBridge>();
  s_Bridge->Verify();
  return *s_Bridge;
}

void CallThroughBridge(benchmark::State& state) {
  const IdleBridge& bridge = Bridge();
  for (auto _ : state) bridge.Refresh();
}

// The class and method are looked up before the loop, so the loop times the bare invoke, as the
// bridge's loop uses the method it found in `OnInit`.
void CallBare(benchmark::State& state) {
  auto* object = static_cast<MonoObject*>(Bridge().GetILRObject().address());
  MonoMethod* method = mono_class_get_method_from_name(mono_object_get_class(object), "OnRefresh", 0);
  MonoObject* error = nullptr;
  for (auto _ : state) mono_runtime_invoke(method, object, nullptr, &error);
  if (error) state.SkipWithError("The script failed.");
}

/// Steps frames while the list runs from its middle to an end and back, by one item in four frames.
void ScrollList(benchmark::State& state, int itemCount) {
  constexpr float kFrame = 1.f / 60;
  constexpr float kItemsAFrame = 0.25f;
  constexpr int kRowsInView = 12;

  // The row is an inactive sibling that the view names as its cell prefab. The item count reaches
  // the `Rows` script as its `count` variable.
  const Ref<GameObject> canvas = Spawn(R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"name": "Row", "active": false, "rect": {}, "components": [
      {"type": "Image"}, {"type": "ILRFancyScrollRectCell"},
      {"type": "ILRFancyScrollRectCellBridge", "scriptName": "Row"}]},
    {"name": "View", "rect": {"sizeDelta": [200, 600]}, "components": [
      {"type": "Scroller"}, {"type": "ILRFancyScrollRectView", "cellPrefab": "../Row", "cellSize": 50},
      {"type": "ILRComponent", "scriptName": "Rows",
       "variables": [{"type": "Int", "name": "count", "intValue": )" +
                                       std::to_string(itemCount) + "}]}]}]}");
  const Ref<ILRFancyScrollRectView> view = canvas->GetComponentInChildren<ILRFancyScrollRectView>();

  // Positions count items. The view is 600 high and a cell 50, so 12 rows fit, and a list of 100
  // ends at position 88 and starts here at 44.
  const auto end = static_cast<float>(itemCount - kRowsInView);
  float position = end / 2;
  float speed = kItemsAFrame;
  const auto scroll = [&] {
    // The list turns before it would leave its range: at 88 the next step would be 88.25, so it
    // goes to 87.75 instead.
    if (position + speed < 0 || position + speed > end) speed = -speed;
    view->JumpTo(position += speed);
    Loop::Step(kFrame);
  };
  // Eight steps move the list by two items, so the timed frames begin with a list that is already
  // scrolling.
  for (int i = 0; i < 8; ++i) scroll();
  for (auto _ : state) scroll();

  const auto cells = view->GetComponentsInChildren<ILRFancyScrollRectCell>();
  const auto isCurrent = [position](const Ref<ILRFancyScrollRectCell>& cell) {
    const auto width =
        static_cast<int>(cell->template GetComponent<Image>()->canvasRenderer().mesh.bounds().width);
    // A row's expected width follows from its index, so a reused cell that kept its old content
    // gives itself away: index 200 has to be 106 wide, as 200 % 97 is 6. The second test catches
    // cells left behind far from the position.
    return width == 100 + cell->index() % 97 && std::abs(cell->index() - position) <= kRowsInView;
  };
  // The view has to hold 14 cells, the 12 in view and two more, whatever the length of the list.
  if (view->DataCount() != itemCount || view->cellCount() != kRowsInView + 2 ||
      std::ssize(cells) < kRowsInView || !std::ranges::all_of(cells, isCurrent))
    state.SkipWithError("The list is stale.");
  // The list is removed and one more frame stepped before returning, as the next measurement
  // spawns its own.
  canvas->Destroy();
  Loop::Step(kFrame);
}

}  // namespace
}  // namespace korvane::bench

int main(int argc, char** argv) {
  using namespace korvane::bench;
  // A bridge call may take a quarter longer than a bare one. A list a thousand times as long may
  // cost a fifth more per frame, which rules out work that grows with the item count.
  return Run(argc, argv,
             {{.name = "script_call", .limit = 1.25, .ours = CallThroughBridge, .reference = CallBare},
              {.name = "list_scroll",
               .limit = 1.2,
               .ours = [](benchmark::State& state) { ScrollList(state, 100'000); },
               .reference = [](benchmark::State& state) { ScrollList(state, 100); }}});
}
