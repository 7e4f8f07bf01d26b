#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "korvane/platform/core/object.h"

namespace korvane::platform {

class Component;
class DataNode;

template <class T>
class Type;

/// Leads from each object of an original to its counterpart in a copy.
class CloneMap {
 public:
  void Add(const Object& original, Object& copy) { m_Copies[&original] = &copy; }

  /// What lies outside the original stays as it is.
  Ref<Object> Map(const Ref<Object>& original) const {
    const auto found = m_Copies.find(original.get());
    return found == m_Copies.end() ? original : Ref<Object>(found->second);
  }

 private:
  std::unordered_map<const Object*, Object*> m_Copies;
};

/// What a `Describe` function has said of a component or a record. See `Type` for how to say it.
struct TypeInfo {
  struct Field {
    std::string name;
    std::function<void(void* instance, const DataNode& value)> read;
    std::function<void(const void* from, void* to, const CloneMap& map)> copy;
    /// Appends the value as JSON.
    std::function<void(const void* instance, std::string& json)> write;
  };

  struct Method {
    std::string name;
    /// `void` for a method without a parameter.
    const std::type_info* parameter = &typeid(void);
    std::function<std::any(const DataNode& value)> readArgument;
    std::function<void(Object& target, const std::any& argument)> call;
  };

  std::string name;
  std::vector<Field> fields;
  std::vector<Method> methods;
  /// These two are set for components only.
  std::unique_ptr<Component> (*create)() = nullptr;
  bool (*isInstance)(const Component& component) = nullptr;

  /// Sets the fields that `data` names. Its members `skipped` are no fields.
  void Read(void* instance, const DataNode& data, std::initializer_list<std::string_view> skipped = {}) const;
  void Copy(const void* from, void* to, const CloneMap& map) const;
  void Write(const void* instance, std::string& json) const;
};

/// The description of T: what its `Describe` says, or the `Describe` that it inherits. Defined in "type.h".
template <class T>
const TypeInfo& TypeOf();

}  // namespace korvane::platform
