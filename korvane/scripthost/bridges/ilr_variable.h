#pragma once

#include <string>

#include "korvane/platform/core/math.h"
#include "korvane/platform/core/type_info.h"

namespace korvane {

/// One named value that scene data gives to a script. The framework never looks at it.
struct ILRVariable {
  enum class VariableType { Unselected, Int, Float, Bool, Vector2, Vector3, String };

  static void Describe(Type<ILRVariable>& description);

  /// Which of the values is meant.
  VariableType type = VariableType::Unselected;
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  bool boolValue = false;
  Vector2 vector2Value{0};
  Vector3 vector3Value{0};
  std::string stringValue;
};

}  // namespace korvane
