/*
 * Builds a rotation from angles in degrees by multiplying one quaternion per axis, of which the
 * rightmost acts first.
 */
#include "korvane/platform/core/math.h"

#include <glm/ext/quaternion_trigonometric.hpp>

namespace korvane::platform {

Quaternion FromEulerAngles(Vector3 degrees) {
  const Vector3 angles = glm::radians(degrees);
  return glm::angleAxis(angles.y, Vector3(0, 1, 0)) * glm::angleAxis(angles.x, Vector3(1, 0, 0)) *
         glm::angleAxis(angles.z, Vector3(0, 0, 1));
}

}  // namespace korvane::platform
