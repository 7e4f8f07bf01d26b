#include "korvane/scripthost/bridges/ilr_variable.h"

#include "korvane/platform/core/type.h"

namespace korvane {

void ILRVariable::Describe(Type<ILRVariable>& description) {
  description.Field("type", &ILRVariable::type)
      .Field("name", &ILRVariable::name)
      .Field("intValue", &ILRVariable::intValue)
      .Field("floatValue", &ILRVariable::floatValue)
      .Field("boolValue", &ILRVariable::boolValue)
      .Field("vector2Value", &ILRVariable::vector2Value)
      .Field("vector3Value", &ILRVariable::vector3Value)
      .Field("stringValue", &ILRVariable::stringValue);
}

}  // namespace korvane
