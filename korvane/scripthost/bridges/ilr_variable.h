#pragma once

#include <string>

#include "korvane/platform/core/math.h"
#include "korvane/platform/core/type_info.h"

namespace korvane {

/// One named value that scene data gives to a script. The framework never looks at it.
struct ILRVariable {
  enum class VariableType { Unselected, Int, Float, Bool, Vector2, Vector3, String };

  static void Describe(Type<ILRVariable>& description);

  /// Calls `fields.Field(name, member)` for each field, in order. Scene data and the script's bindings both
  /// take their fields from here.
  template <class Fields>
  static void ListFields(Fields&& fields) {
    fields.Field("type", &ILRVariable::type)
        .Field("name", &ILRVariable::name)
        .Field("intValue", &ILRVariable::intValue)
        .Field("floatValue", &ILRVariable::floatValue)
        .Field("boolValue", &ILRVariable::boolValue)
        .Field("vector2Value", &ILRVariable::vector2Value)
        .Field("vector3Value", &ILRVariable::vector3Value)
        .Field("stringValue", &ILRVariable::stringValue);
  }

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
