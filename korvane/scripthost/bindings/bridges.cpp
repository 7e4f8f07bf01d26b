// The bridges through which scripts find one another.

#include "korvane/platform/script/binding.h"
#include "korvane/scripthost/bridges/ilr_component_bridge.h"
#include "korvane/util/prefab_pool.h"

namespace korvane {

void BindBridges(ScriptApi& api) {
  // The fields are listed by `ILRVariable` itself, so a change to them belongs there and not here.
  ILRVariable::ListFields(api.Record<ILRVariable>());
  api.Enum<ILRVariable::VariableType>("ILRVariable.VariableType");

  // The lambda behind `GetILRObject` accepts a type argument but does not pass it on, so it makes
  // no check of the class itself.
  api.Class<ILRComponentBridge>()
      .Summary(
          "Binds one object of a script class to a game object, and passes the engine's callbacks on to it.")
      .Property("scriptName", &ILRComponentBridge::scriptName)
      .Property("elements", &ILRComponentBridge::elements)
      .Property("variables", &ILRComponentBridge::variables)
      .Method("GetILRObject",
              [](ILRComponentBridge& bridge, const TypeArgument&) { return bridge.GetILRObject(); })
      .Summary("The script object, or null when it is of another class or the bridge is inert.");
  // Adds no members of its own; the second argument names the base, whose members are bound above.
  api.Class<ILRComponent, ILRComponentBridge>();

  using Pool = PrefabPool<ILRComponentBridge>;
  // Covers this one instantiation, so a pool of another component needs its own registration. The
  // parameter names follow the order of the constructor's types.
  api.Class<Pool>("PrefabPool<ILRComponentBridge>")
      .Constructor<Ref<ILRComponentBridge>, Ref<Transform>, int, int>(
          {"prefab", "rootParent", "preloadCount = 0", "preloadPerFrame = 2"})
      .Method("Spawn", &Pool::Spawn, {"parent"})
      .Method("Despawn", &Pool::Despawn, {"instance"})
      .Method("DespawnAll", &Pool::DespawnAll);
}

}  // namespace korvane
