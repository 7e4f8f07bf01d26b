/*
 * Demangles a type's name and strips its scopes, keeping the raw name if demangling fails.
 */
#include "korvane/platform/core/names.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace korvane::platform {

std::string SimpleTypeName(const std::type_info& type) {
  const std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
  const std::string name = demangled ? demangled.get() : type.name();
  // Scopes within template arguments do not count: `a::Box<b::C>` gives `Box<b::C>`.
  const std::size_t scope = name.rfind("::", name.find('<'));
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace korvane::platform
