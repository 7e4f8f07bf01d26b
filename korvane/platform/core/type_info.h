#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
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

struct TypeInfo;

/// What the reference of the components tells of a kind of value. `DescribeValue` in "field_data.h" gives it.
struct ValueInfo {
  /// As a writer of scene data knows it: "float", "Sprite asset", "list of AnimatorState".
  std::string kind;
  /// The record or the enum that the kind names last, which the reference lists on their own.
  const TypeInfo* record = nullptr;
  std::string enumName;
  std::vector<std::pair<std::int64_t, std::string_view>> enumMembers;
};

/// What a `Describe` function has said of a component or a record. See `Type` for how to say it.
struct TypeInfo {
  struct Field {
    std::string name;
    std::function<void(void* instance, const DataNode& value)> read;
    std::function<void(const void* from, void* to, const CloneMap& map)> copy;
    /// Appends the value as JSON.
    std::function<void(const void* instance, std::string& json)> write;
    std::function<ValueInfo()> value;
    /// A line on what the name and the kind of value leave unsaid, or nothing.
    std::string summary;
  };

  struct Method {
    std::string name;
    /// `void` for a method without a parameter.
    const std::type_info* parameter = &typeid(void);
    std::function<std::any(const DataNode& value)> readArgument;
    std::function<void(Object& target, const std::any& argument)> call;
    /// Null without a parameter.
    ValueInfo (*describeParameter)() = nullptr;
  };

  std::string name;
  /// Those of `base` first.
  std::vector<Field> fields;
  std::vector<Method> methods;
  const TypeInfo* base = nullptr;
  /// These two are set for components only.
  std::unique_ptr<Component> (*create)() = nullptr;
  bool (*isInstance)(const Component& component) = nullptr;
  /// A record as it is before data sets its fields.
  std::shared_ptr<void> (*createRecord)() = nullptr;
  /// Judges the instance once data has set its fields, or nothing.
  std::function<void(const void* instance, const DataNode& data)> check;

  /// Sets the fields that `data` names, then runs `check`. Its members `skipped` are no fields.
  void Read(void* instance, const DataNode& data, std::initializer_list<std::string_view> skipped = {}) const;
  void Copy(const void* from, void* to, const CloneMap& map) const;
  void Write(const void* instance, std::string& json) const;
};

/// The description of T: what its `Describe` says, or the `Describe` that it inherits. Defined in "type.h".
template <class T>
const TypeInfo& TypeOf();

}  // namespace korvane::platform
