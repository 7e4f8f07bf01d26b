#pragma once

#include <fmt/format.h>

#include <source_location>
#include <string>
#include <type_traits>
#include <vector>

#include "korvane/platform/core/component.h"
#include "korvane/platform/core/field_data.h"

namespace korvane::platform {

/// Where a component or a record lists its data, once, for loading, cloning and event bindings:
///
///     void Door::Describe(Type<Door>& type) {
///       type.Base<Fixture>().Field("speed", &Door::m_Speed).Method("Open", &Door::Open);
///     }
///
/// A field is named as its member is, less the "m_" and with a small first letter. What is not listed is
/// not cloned. A class that adds nothing to its base needs no `Describe` of its own.
template <class T>
class Type {
 public:
  explicit Type(TypeInfo& info) : m_Info(info) {}

  /// Takes over the fields and methods of a base class.
  template <class B>
  Type& Base() {
    const TypeInfo& base = TypeOf<B>();
    m_Info.base = &base;
    for (const TypeInfo::Field& field : base.fields) {
      m_Info.fields.push_back({
          field.name,
          [&field](void* self, const DataNode& value) { field.read(static_cast<B*>(&Self(self)), value); },
          [&field](const void* from, void* to, const CloneMap& map) {
            field.copy(static_cast<const B*>(&Self(from)), static_cast<B*>(&Self(to)), map);
          },
          [&field](const void* self, std::string& json) {
            field.write(static_cast<const B*>(&Self(self)), json);
          },
          field.value,
          field.summary,
      });
    }
    m_Info.methods.insert(m_Info.methods.end(), base.methods.begin(), base.methods.end());
    if (base.check) {
      m_Info.check = [&base](const void* self, const DataNode& data) {
        base.check(static_cast<const B*>(&Self(self)), data);
      };
    }
    return *this;
  }

  template <class Value, class Owner>
  Type& Field(std::string name, Value Owner::* member) {
    m_Info.fields.push_back({
        std::move(name),
        [member](void* self, const DataNode& value) { ReadValue(value, Self(self).*member); },
        [member](const void* from, void* to, const CloneMap& map) {
          CopyValue(Self(from).*member, Self(to).*member, map);
        },
        [member](const void* self, std::string& json) { WriteValue(Self(self).*member, json); },
        &DescribeValue<Value>,
    });
    return *this;
  }

  /// A whole number that fails the load unless it is from `min` to `max`.
  template <class Owner>
  Type& Field(std::string name, int Owner::* member, int min, int max) {
    Field(std::move(name), member);
    m_Info.fields.back().read = [=](void* self, const DataNode& value) {
      Self(self).*member = static_cast<int>(value.AsInteger(min, max));
    };
    m_Info.fields.back().value = [=] { return ValueInfo{fmt::format("int from {} to {}", min, max)}; };
    return *this;
  }

  /// One line for the reference of the components, on the field just added. Only where its name and its
  /// kind of value leave something to say.
  Type& Summary(std::string text) {
    if (m_Info.fields.empty()) throw InvalidOperationException(m_Info.name + " has no field to sum up yet.");
    m_Info.fields.back().summary = std::move(text);
    return *this;
  }

  /// Judges the whole once data has set its fields, for what no one field can tell, such as a name that must
  /// be among those of a list. It fails the load with `data.Fail`, or at the node of a field of `data`.
  template <class Owner>
  Type& Check(void (Owner::*check)(const DataNode& data) const) {
    m_Info.check = [check, earlier = std::move(m_Info.check)](const void* self, const DataNode& data) {
      if (earlier) earlier(self, data);
      (Self(self).*check)(data);
    };
    return *this;
  }

  /// Lets an event of scene data call the method.
  template <class R, class Owner>
  Type& Method(std::string name, R (Owner::*method)()) {
    m_Info.methods.push_back({
        .name = std::move(name),
        .call = [method](Object& target, const std::any&) { (static_cast<T&>(target).*method)(); },
    });
    return *this;
  }

  template <class R, class Owner, class Parameter>
  Type& Method(std::string name, R (Owner::*method)(Parameter)) {
    using Value = std::decay_t<Parameter>;
    m_Info.methods.push_back({
        std::move(name),
        &typeid(Value),
        [](const DataNode& node) { return std::any(ReadValue<Value>(node)); },
        [method](Object& target, const std::any& argument) {
          (static_cast<T&>(target).*method)(std::any_cast<const Value&>(argument));
        },
        &DescribeValue<Value>,
    });
    return *this;
  }

 private:
  static T& Self(void* self) { return *static_cast<T*>(self); }
  static const T& Self(const void* self) { return *static_cast<const T*>(self); }

  TypeInfo& m_Info;
};

namespace detail {

template <class T, class Declarer>
TypeInfo BuildTypeInfo(void (*describe)(Type<Declarer>&)) {
  TypeInfo info{.name = TypeName<T>()};
  Type<T> type(info);
  if constexpr (std::same_as<T, Declarer>) {
    describe(type);
  } else {
    type.template Base<Declarer>();
  }
  if constexpr (std::derived_from<T, Component>) {
    info.isInstance = [](const Component& each) { return dynamic_cast<const T*>(&each) != nullptr; };
    if constexpr (std::is_default_constructible_v<T>) {
      info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
  } else if constexpr (std::is_default_constructible_v<T>) {
    info.createRecord = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
  }
  return info;
}

}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo s_Info = detail::BuildTypeInfo<T>(&T::Describe);
  return s_Info;
}

/// The components that scene data can name. Each module adds its own in its `Register...` function.
class ComponentTypes {
 public:
  struct Registered {
    const TypeInfo* type;
    /// The source file that registered it, by which the reference of the components groups them.
    std::string_view file;
  };

  template <class... T>
  static void Register(std::source_location where = std::source_location::current()) {
    (Add(TypeOf<T>(), where.file_name()), ...);
  }

  /// Null for an unknown name.
  static const TypeInfo* Find(const std::string& name);
  /// In the order registered.
  static const std::vector<Registered>& All();

 private:
  static void Add(const TypeInfo& type, std::string_view file);
};

/// JSON for plain records, which are structs with a `Describe`.
class JsonUtility {
 public:
  /// Without spaces, the fields in the order described.
  template <class T>
  static std::string ToJson(const T& record) {
    std::string json;
    WriteValue(record, json);
    return json;
  }

  /// Missing members keep their defaults and unknown ones are passed over. Throws `FormatException`.
  template <class T>
  static T FromJson(std::string_view json) {
    return ReadValue<T>(DataFile(json, {.fileName = TypeName<T>(), .isLenient = true}).root());
  }
};

}  // namespace korvane::platform
