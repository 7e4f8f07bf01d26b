#pragma once

#include <vector>

#include "korvane/platform/core/component.h"

namespace korvane {

/// Makes the objects that exist once in a process and survive every scene change, such as the UI root.
/// Each is named after its template, in square brackets.
class GlobalObjectCreator : public Component {
 public:
  static void Describe(Type<GlobalObjectCreator>& type);

  static bool isCreated() { return s_IsCreated; }

  std::vector<Ref<GameObject>> globalObjectPrefabs;

 private:
  void Awake() override;

  static inline bool s_IsCreated = false;
};

}  // namespace korvane
