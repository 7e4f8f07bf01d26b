#pragma once

#include <any>
#include <functional>
#include <string>

#include "korvane/platform/script/script_domain.h"

namespace korvane {

/// The light JSON mapper. The script reads and writes its objects through the C# class of this name, by
/// their public fields and properties; this is the host's side of it.
class ObjectMapper {
 public:
  /// Teaches the mapper the script classes of a domain.
  static void RegisterRedirections(ScriptDomain& domain);

  /// Throws `InvalidOperationException` for an object of a domain that the mapper has not been taught.
  static std::string ToJson(const ScriptObject& object);

  /// Says how a JSON value becomes a `Target` that cannot hold it as it is, for the whole process. It
  /// replaces an earlier importer for the pair. Both types are `bool`, `int`, `std::int64_t`, `double` or
  /// `std::string`; a whole number counts as `std::int64_t` only when it does not fit an `int`.
  template <class Source, class Target>
  static void RegisterImporter(std::function<Target(Source)> importer) {
    AddImporter(typeid(Source), typeid(Target), [importer](const std::any& value) -> std::any {
      return importer(std::any_cast<Source>(value));
    });
  }

  /// For the C# side: the value imported as the .NET type `target`. Empty without such an importer.
  static std::any Import(const std::any& value, const std::string& target);

 private:
  static void AddImporter(const std::type_info& source, const std::type_info& target,
                          std::function<std::any(const std::any&)> importer);
};

}  // namespace korvane
