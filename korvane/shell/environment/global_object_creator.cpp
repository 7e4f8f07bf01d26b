/*
 * Instantiates the listed prefabs on the first Awake in the process, and a static flag stops later
 * ones.
 */
#include "korvane/shell/environment/global_object_creator.h"

#include "korvane/platform/core/type.h"

namespace korvane {

void GlobalObjectCreator::Describe(Type<GlobalObjectCreator>& type) {
  type.Field("globalObjectPrefabs", &GlobalObjectCreator::globalObjectPrefabs);
}

void GlobalObjectCreator::Awake() {
  // Without this, loading the scene again would add a second set beside the survivors.
  if (s_IsCreated) return;
  for (const Ref<GameObject>& prefab : globalObjectPrefabs) {
    const Ref<GameObject> instance = Instantiate(*prefab);
    instance->setName("[" + prefab->name() + "]");
    instance->DontDestroyOnLoad();
  }
  s_IsCreated = true;
}

}  // namespace korvane
