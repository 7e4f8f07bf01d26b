/*
 * Feeds the type description from the header's shared list, ListFields.
 */
#include "korvane/scripthost/bridges/ilr_variable.h"

#include "korvane/platform/core/type.h"

namespace korvane {

void ILRVariable::Describe(Type<ILRVariable>& description) { ListFields(description); }

}  // namespace korvane
