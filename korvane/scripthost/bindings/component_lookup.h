#pragma once

#include "korvane/platform/core/component.h"
#include "korvane/platform/script/marshal.h"

namespace korvane {

/// The searches of `GameObject`, for a type that the script names at run time.
class ComponentLookup {
 public:
  using Components = std::vector<Ref<Component>>;

  static Ref<Component> Get(GameObject& object, const TypeArgument& type);
  static Components GetAll(GameObject& object, const TypeArgument& type);
  static Ref<Component> GetInParent(GameObject& object, const TypeArgument& type);
  static Ref<Component> GetInChildren(GameObject& object, const TypeArgument& type, bool includeInactive);
  static Components GetAllInChildren(GameObject& object, const TypeArgument& type, bool includeInactive);

  /// Throws `ArgumentException` for a type that scene data could not name either.
  static Ref<Component> Add(GameObject& object, const TypeArgument& type);
};

}  // namespace korvane
