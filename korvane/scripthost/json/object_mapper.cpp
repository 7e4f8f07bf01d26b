/*
 * Connects the host with the script's own JSON mapper and converts single JSON values for it.
 * RegisterRedirections keeps the ToJson method of each domain, and ToJson later picks it by the
 * object's domain, so registration must come first. Import uses a separate table of converters,
 * keyed by source and target type, which AddImporter fills.
 */
#include "korvane/scripthost/json/object_mapper.h"

#include <map>
#include <typeindex>
#include <utility>

#include "korvane/platform/script/crossing.h"

namespace korvane {
namespace {

std::map<const ScriptDomain*, const ScriptMethod*> s_Writers;
std::map<std::pair<std::type_index, std::type_index>, std::function<std::any(const std::any&)>> s_Importers;

const std::type_info& HostTypeOf(const std::string& managedName) {
  static const std::map<std::string, const std::type_info*> s_Types{
      {"Boolean", &typeid(bool)},  {"Int32", &typeid(int)},          {"Int64", &typeid(std::int64_t)},
      {"Double", &typeid(double)}, {"String", &typeid(std::string)},
  };
  const auto found = s_Types.find(managedName);
  // An unlisted name gives void, for which there is no importer, so Import comes back empty.
  return found == s_Types.end() ? typeid(void) : *found->second;
}

}  // namespace

void ObjectMapper::RegisterRedirections(ScriptDomain& domain) {
  const ScriptType* mapper = domain.FindType("Korvane.ObjectMapper");
  if (!mapper) throw InvalidOperationException("The script bindings have no JSON mapper.");
  s_Writers[&domain] = mapper->GetMethod("ToJson", 1);
}

std::string ObjectMapper::ToJson(const ScriptObject& object) {
  // An empty handle is written as JSON null and needs no registered domain.
  if (!object) return "null";
  const auto writer = s_Writers.find(&object.domain());
  if (writer == s_Writers.end())
    throw InvalidOperationException("The JSON mapper does not know this script.");
  // The method is static: the target only says which domain is meant.
  return writer->second->Call<std::string>(object, object);
}

std::any ObjectMapper::Import(const std::any& value, const std::string& target) {
  const auto* whole = std::any_cast<std::int64_t>(&value);
  // Narrowed before the lookup, because the key holds the exact type: 5 looks for an int importer,
  // while 3000000000 stays std::int64_t.
  const std::any source = whole && std::in_range<int>(*whole) ? static_cast<int>(*whole) : value;
  const auto importer = s_Importers.find({source.type(), HostTypeOf(target)});
  return importer == s_Importers.end() ? std::any() : importer->second(source);
}

void ObjectMapper::AddImporter(const std::type_info& source, const std::type_info& target,
                               std::function<std::any(const std::any&)> importer) {
  s_Importers[{source, target}] = std::move(importer);
}

}  // namespace korvane
