/*
 * Searches for and adds components of a type known only at run time, asking the TypeArgument
 * whether a component is an instance of it. The upward search repeats the single-object one on
 * each ancestor, the single downward search takes the head of the full list, and adding looks the
 * type up by its simple name.
 */
#include "korvane/scripthost/bindings/component_lookup.h"

#include "korvane/platform/core/type.h"
#include "korvane/platform/script/script_api.h"

namespace korvane {

Ref<Component> ComponentLookup::Get(GameObject& object, const TypeArgument& type) {
  for (const auto& component : object.components()) {
    if (type.IsInstance(*component)) return *component;
  }
  return nullptr;
}

ComponentLookup::Components ComponentLookup::GetAll(GameObject& object, const TypeArgument& type) {
  Components all = object.GetComponents<Component>();
  // A Ref can test as null, so that test comes first and IsInstance is not handed a null
  // reference.
  std::erase_if(all, [&](const Ref<Component>& each) { return !each || !type.IsInstance(*each); });
  return all;
}

Ref<Component> ComponentLookup::GetInParent(GameObject& object, const TypeArgument& type) {
  // Begins at the object itself, so its own match wins over an ancestor's.
  for (GameObject* each = &object; each; each = each->parent()) {
    if (Ref<Component> match = Get(*each, type)) return match;
  }
  return nullptr;
}

Ref<Component> ComponentLookup::GetInChildren(GameObject& object, const TypeArgument& type,
                                              bool includeInactive) {
  const Components all = GetAllInChildren(object, type, includeInactive);
  return all.empty() ? nullptr : all.front();
}

ComponentLookup::Components ComponentLookup::GetAllInChildren(GameObject& object, const TypeArgument& type,
                                                              bool includeInactive) {
  Components all = object.GetComponentsInChildren<Component>(includeInactive);
  std::erase_if(all, [&](const Ref<Component>& each) { return !each || !type.IsInstance(*each); });
  return all;
}

Ref<Component> ComponentLookup::Add(GameObject& object, const TypeArgument& type) {
  // An unbound type and an unknown name both leave info null, so one check covers them as well as
  // a type without a create function.
  const TypeInfo* info = type.bound ? ComponentTypes::Find(SimpleTypeName(*type.bound->type)) : nullptr;
  if (!info || !info->create) throw ArgumentException(type.name + " is no component that can be added.");
  return object.AddComponent(*info);
}

}  // namespace korvane
