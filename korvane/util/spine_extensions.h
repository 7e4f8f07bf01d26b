#pragma once

#include "korvane/platform/core/transform.h"
#include "korvane/platform/media/skeleton.h"

namespace korvane {

/// Where the parts of a skeleton are in the world when a UI graphic draws it.
class SpineExtensions {
 public:
  static Vector3 GetWorldPositionGraphic(const Bone& bone, const Transform& spineGameObjectTransform,
                                         float pixelPerUnit = 100) {
    return spineGameObjectTransform.TransformPoint(
        {bone.worldX() * pixelPerUnit, bone.worldY() * pixelPerUnit, 0});
  }

  static Vector3 GetWorldPositionGraphic(const Attachment& point, const Slot& slot,
                                         const Transform& spineGameObjectTransform,
                                         float pixelPerUnit = 100) {
    const Vector2 position = slot.bone->world * Vector4(point.position, 0, 1);
    return spineGameObjectTransform.TransformPoint({position * pixelPerUnit, 0});
  }
};

}  // namespace korvane
