/*
 * Keeps a registry of component descriptions by name, and applies a description's fields to raw
 * instances: it sets them from data, copies them and writes them as JSON. The registry is a map
 * for lookup and a list that keeps the order of registration; `Add` is what fills both.
 */
#include "korvane/platform/core/type_info.h"

#include <algorithm>

#include "korvane/platform/core/type.h"

namespace korvane::platform {
namespace {

// Built on first use, so that `Add` may run while globals of other files are still being
// initialised.
std::unordered_map<std::string, const TypeInfo*>& Named() {
  static std::unordered_map<std::string, const TypeInfo*> s_Types;
  return s_Types;
}

std::vector<ComponentTypes::Registered>& InOrder() {
  static std::vector<ComponentTypes::Registered> s_Types;
  return s_Types;
}

}  // namespace

void TypeInfo::Read(void* instance, const DataNode& data,
                    std::initializer_list<std::string_view> skipped) const {
  // The data leads, not `fields`: a field that the data leaves out keeps the value it had.
  for (const auto& [key, value] : data.Members()) {
    if (std::ranges::find(skipped, key) != skipped.end()) continue;
    const auto field = std::ranges::find(fields, key, &Field::name);
    if (field != fields.end()) {
      field->read(instance, value);
    } else if (!data.source().isLenient) {
      value.Fail("there is no such field");
    }
  }
  if (check) check(instance, data);
}

void TypeInfo::Copy(const void* from, void* to, const CloneMap& map) const {
  for (const Field& field : fields) field.copy(from, to, map);
}

void TypeInfo::Write(const void* instance, std::string& json) const {
  json += '{';
  for (const Field& field : fields) {
    if (&field != &fields.front()) json += ',';
    WriteValue(field.name, json);
    json += ':';
    field.write(instance, json);
  }
  json += '}';
}

const TypeInfo* ComponentTypes::Find(const std::string& name) {
  const auto found = Named().find(name);
  return found == Named().end() ? nullptr : found->second;
}

const std::vector<ComponentTypes::Registered>& ComponentTypes::All() { return InOrder(); }

void ComponentTypes::Add(const TypeInfo& type, std::string_view file) {
  const auto [named, isNew] = Named().emplace(type.name, &type);
  // Adding the same description again changes nothing; another one under its name throws before
  // the list is touched.
  if (named->second != &type) throw InvalidOperationException("Two components are named " + type.name + ".");
  if (isNew) InOrder().push_back({&type, file});
}

}  // namespace korvane::platform
