/*
 * Throws the error for using an empty or expired `Ref`.
 */
#include "korvane/platform/core/object.h"

#include "korvane/platform/core/names.h"

namespace korvane::platform {

void detail::ThrowMissingObject(const std::type_info& pointerType) {
  const std::string name = SimpleTypeName(pointerType);
  // The type is a pointer's, so `Door const*` is cut to `Door`.
  throw MissingObjectException("The " + name.substr(0, name.find_first_of(" *")) +
                               " is missing, or has been destroyed.");
}

}  // namespace korvane::platform
