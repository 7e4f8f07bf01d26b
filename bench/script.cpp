// A bridge's call of an empty script method, against the runtime's bare call of it.

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "bench/harness.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/core/scene.h"
#include "korvane/platform/core/type.h"
#include "korvane/scripthost/bridges/ilr_component_bridge.h"
#include "korvane/scripthost/ilr_manager.h"

namespace korvane::bench {
namespace {

class IdleBridge : public ILRComponentBridge {
 public:
  void Refresh() const { InvokeMethod(m_OnRefresh); }
  /// Unlike `Refresh`, it lets errors out.
  void Verify() const { Require(m_OnRefresh, "OnRefresh").Invoke(GetILRObject()); }

 private:
  void OnInit() override { m_OnRefresh = FindMethod("OnRefresh"); }

  const ScriptMethod* m_OnRefresh = nullptr;
};

const IdleBridge& Bridge() {
  static const Ref<IdleBridge> s_Bridge = [] {
    ILRManager::InitFrom(
        [](const std::string&) { return std::make_shared<TextAsset>(Files::ReadBytes(KORVANE_SCRIPT)); });
    ComponentTypes::Register<IdleBridge>();
    const ByteSpan json = AsBytes(R"({"components": [{"type": "IdleBridge", "scriptName": "Idle"}]})");
    return Instantiate(Prefab({"Idle.prefab", {json.begin(), json.end()}}).root())
        ->GetComponent<IdleBridge>();
  }();
  s_Bridge->Verify();
  return *s_Bridge;
}

void CallThroughBridge(benchmark::State& state) {
  const IdleBridge& bridge = Bridge();
  for (auto _ : state) bridge.Refresh();
}

void CallBare(benchmark::State& state) {
  auto* object = static_cast<MonoObject*>(Bridge().GetILRObject().address());
  MonoMethod* method = mono_class_get_method_from_name(mono_object_get_class(object), "OnRefresh", 0);
  MonoObject* error = nullptr;
  for (auto _ : state) mono_runtime_invoke(method, object, nullptr, &error);
  if (error) state.SkipWithError("The script failed.");
}

}  // namespace
}  // namespace korvane::bench

int main(int argc, char** argv) {
  using namespace korvane::bench;
  return Run(argc, argv,
             {{.name = "script_call", .limit = 1.5, .ours = CallThroughBridge, .reference = CallBare}});
}
