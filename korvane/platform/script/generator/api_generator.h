#pragma once

#include <string>

#include "korvane/platform/script/script_api.h"

namespace korvane::platform {

/// Writes the C# side of a set of bindings.
class ApiGenerator {
 public:
  /// Throws an error that names the member for a type that is not bound, or a wrong number of names.
  static std::string Generate(const ScriptApi& api);

  /// The body of a generator's `main`, whose one argument is the file to write.
  static int Run(ScriptApi (*bind)(), int argc, char** argv);
};

}  // namespace korvane::platform
