#include "korvane/util/transform_extensions.h"

namespace korvane {

void TransformExtensions::Reset(Transform& transform) {
  transform.setLocalPosition(Vector3(0));
  transform.setLocalScale(Vector3(1));
  transform.setLocalRotation(Quaternion(1, 0, 0, 0));
}

void TransformExtensions::RemoveChildren(const Ref<Transform>& t) {
  if (!t) return;
  for (const Ref<Transform>& child : t->children()) {
    if (!child) continue;
    // Out of an inactive parent, an active child would wake up just to be destroyed.
    if (!child->gameObject().activeInHierarchy()) child->gameObject().SetActive(false);
    child->SetParent(nullptr);
    child->gameObject().Destroy();
  }
}

}  // namespace korvane
