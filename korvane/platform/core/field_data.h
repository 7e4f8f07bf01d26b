#pragma once

#include <fmt/format.h>

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "korvane/platform/core/data_node.h"
#include "korvane/platform/core/event.h"
#include "korvane/platform/core/math.h"
#include "korvane/platform/core/names.h"
#include "korvane/platform/core/type_info.h"

namespace korvane::platform {

/// How a field of type T is read from data, copied into a clone and written as JSON. Specialise it for a
/// new kind of value; only `Read` is required.
template <class T>
struct FieldData;

template <class T>
void ReadValue(const DataNode& node, T& value) {
  FieldData<T>::Read(node, value);
}

template <class T>
T ReadValue(const DataNode& node) {
  T value{};
  ReadValue(node, value);
  return value;
}

template <class T>
void CopyValue(const T& from, T& to, const CloneMap& map) {
  if constexpr (requires { &FieldData<T>::Copy; }) {
    FieldData<T>::Copy(from, to, map);
  } else {
    to = from;
  }
}

/// What has no written form, such as a reference, is null.
template <class T>
void WriteValue(const T& value, std::string& json) {
  if constexpr (requires { &FieldData<T>::Write; }) {
    FieldData<T>::Write(value, json);
  } else {
    json += "null";
  }
}

namespace detail {

void ReadFloats(const DataNode& node, std::span<float> values, std::size_t required);
void WriteFloats(std::span<const float> values, std::string& json);
void WriteNumber(double value, std::string& json);
void WriteNumber(float value, std::string& json);
[[noreturn]] void FailEnum(const DataNode& node, const std::vector<std::string_view>& names);

/// The object, or else the first component on it, that `accepts`.
Ref<Object> ReadReference(const DataNode& node, const std::type_info& wanted, bool (*accepts)(Object&));
std::vector<EventBinding> ReadBindings(const DataNode& node, const std::type_info& firstArgument);

}  // namespace detail

template <>
struct FieldData<bool> {
  static void Read(const DataNode& node, bool& value) { value = node.AsBool(); }
  static void Write(bool value, std::string& json) { json += value ? "true" : "false"; }
};

template <std::integral T>
struct FieldData<T> {
  static void Read(const DataNode& node, T& value) {
    constexpr auto kMax = std::min<std::uint64_t>(std::numeric_limits<T>::max(), INT64_MAX);
    value = static_cast<T>(node.AsInteger(std::numeric_limits<T>::min(), kMax));
  }
  static void Write(T value, std::string& json) { json += std::to_string(value); }
};

template <std::floating_point T>
struct FieldData<T> {
  static void Read(const DataNode& node, T& value) { value = static_cast<T>(node.AsNumber()); }
  static void Write(T value, std::string& json) { detail::WriteNumber(value, json); }
};

template <>
struct FieldData<std::string> {
  static void Read(const DataNode& node, std::string& value) { value = node.AsString(); }
  static void Write(const std::string& value, std::string& json);
};

/// A member's name or a number.
template <class E>
  requires std::is_enum_v<E>
struct FieldData<E> {
  static void Read(const DataNode& node, E& value) {
    if (node.isNumber()) {
      value = static_cast<E>(ReadValue<std::underlying_type_t<E>>(node));
    } else if (const auto member = ParseEnum<E>(node.AsString())) {
      value = *member;
    } else {
      std::vector<std::string_view> names;
      for (const auto& each : EnumMembers<E>()) names.push_back(each.name);
      detail::FailEnum(node, names);
    }
  }
  static void Write(E value, std::string& json) { json += std::to_string(static_cast<long long>(value)); }
};

/// [x, y], [x, y, z] or [x, y, z, w]. A 3D vector whose z is left out keeps the one it has.
template <int N>
struct FieldData<glm::vec<N, float>> {
  static void Read(const DataNode& node, glm::vec<N, float>& value) {
    std::array<float, N> numbers;
    for (int i = 0; i < N; ++i) numbers[i] = value[i];
    detail::ReadFloats(node, numbers, N == 3 ? 2 : N);
    for (int i = 0; i < N; ++i) value[i] = numbers[i];
  }
  static void Write(const glm::vec<N, float>& value, std::string& json) {
    std::array<float, N> numbers;
    for (int i = 0; i < N; ++i) numbers[i] = value[i];
    detail::WriteFloats(numbers, json);
  }
};

/// Degrees about z, or [x, y, z] in degrees.
template <>
struct FieldData<Quaternion> {
  static void Read(const DataNode& node, Quaternion& value);
};

/// "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a].
template <>
struct FieldData<Color> {
  static void Read(const DataNode& node, Color& value);
  static void Write(Color value, std::string& json);
};

/// [x, y, width, height].
template <>
struct FieldData<Rect> {
  static void Read(const DataNode& node, Rect& value);
  static void Write(Rect value, std::string& json);
};

template <class T>
struct FieldData<std::vector<T>> {
  static void Read(const DataNode& node, std::vector<T>& values) {
    values.clear();
    for (const DataNode& item : node.Items()) values.push_back(ReadValue<T>(item));
  }
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) CopyValue(from[i], to[i], map);
  }
  static void Write(const std::vector<T>& values, std::string& json) {
    json += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) json += ',';
      WriteValue(values[i], json);
    }
    json += ']';
  }
};

template <class T, class Less>
struct FieldData<std::map<std::string, T, Less>> {
  using Map = std::map<std::string, T, Less>;
  static void Read(const DataNode& node, Map& values) {
    values.clear();
    for (const auto& [key, item] : node.Members()) ReadValue(item, values[key]);
  }
  static void Copy(const Map& from, Map& to, const CloneMap& map) {
    to.clear();
    for (const auto& [key, item] : from) CopyValue(item, to[key], map);
  }
};

/// A record: any plain struct with a `Describe`.
template <class T>
  requires requires { &T::Describe; }
struct FieldData<T> {
  static void Read(const DataNode& node, T& value) { TypeOf<T>().Read(&value, node); }
  static void Copy(const T& from, T& to, const CloneMap& map) { TypeOf<T>().Copy(&from, &to, map); }
  static void Write(const T& value, std::string& json) { TypeOf<T>().Write(&value, json); }
};

/// {"asset": key}, or null.
template <std::derived_from<Asset> T>
struct FieldData<std::shared_ptr<T>> {
  static void Read(const DataNode& node, std::shared_ptr<T>& value) {
    value = node.isNull() ? nullptr : std::dynamic_pointer_cast<T>(node.AsAsset());
    if (!value && !node.isNull()) node.Fail("the asset is no " + TypeName<T>());
  }
};

/// A path such as "Window/Title", "..", "." or "/Boot"; {"object": path, "component": type};
/// {"asset": key} for the root of a template; or null.
template <class T>
struct FieldData<Ref<T>> {
  static void Read(const DataNode& node, Ref<T>& value) {
    const auto accepts = [](Object& object) { return dynamic_cast<T*>(&object) != nullptr; };
    value = detail::ReadReference(node, typeid(T), accepts).template As<T>();
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) {
    to = map.Map(from).template As<T>();
  }
};

/// As a `Ref`, or {"asset": key} for any asset. Without "component" it is the game object.
template <>
struct FieldData<AnyRef> {
  static void Read(const DataNode& node, AnyRef& value);
  static void Copy(const AnyRef& from, AnyRef& to, const CloneMap& map) { to = map.Map(from); }
};

/// A list of {"object": path, "call": "Type.Method"}. A method with a parameter gets the binding's
/// "argument", or else the event's own. "GameObject.SetActive" can be called too.
template <class... Args>
struct FieldData<Event<Args...>> {
  static void Read(const DataNode& node, Event<Args...>& event) {
    using First = std::tuple_element_t<0, std::tuple<Args..., std::nullptr_t>>;
    event.setBindings(detail::ReadBindings(node, typeid(First)));
  }
  static void Copy(const Event<Args...>& from, Event<Args...>& to, const CloneMap& map) {
    std::vector<EventBinding> bindings = from.bindings();
    for (EventBinding& binding : bindings) binding.target = map.Map(binding.target);
    to.setBindings(std::move(bindings));
  }
};

template <class T>
ValueInfo DescribeValue();

namespace detail {

template <class T>
inline constexpr bool kIsVector = false;
template <class T>
inline constexpr bool kIsVector<std::vector<T>> = true;

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <class T>
inline constexpr bool kIsMap = false;
template <class T, class Less>
inline constexpr bool kIsMap<std::map<std::string, T, Less>> = true;

template <class T>
inline constexpr bool kIsAsset = false;
template <std::derived_from<Asset> T>
inline constexpr bool kIsAsset<std::shared_ptr<T>> = true;

template <class T>
struct RefTarget {};
template <class T>
struct RefTarget<Ref<T>> {
  using type = T;
};

template <class T>
inline constexpr bool kIsEvent = false;
template <class... Args>
inline constexpr bool kIsEvent<Event<Args...>> = true;

template <class T>
ValueInfo Around(std::string kind) {
  ValueInfo inner = DescribeValue<T>();
  inner.kind = kind + inner.kind;
  return inner;
}

}  // namespace detail

/// How the reference of the components names a field of type T. A `FieldData` of a kind that is written in
/// a way of its own says so with a `kKind`.
template <class T>
ValueInfo DescribeValue() {
  if constexpr (requires { FieldData<T>::kKind; }) {
    return {FieldData<T>::kKind};
  } else if constexpr (std::same_as<T, bool>) {
    return {"bool"};
  } else if constexpr (std::same_as<T, int>) {
    return {"int"};
  } else if constexpr (std::integral<T>) {
    constexpr auto kMax = std::min<std::uint64_t>(std::numeric_limits<T>::max(), INT64_MAX);
    return {fmt::format("int from {} to {}", std::numeric_limits<T>::min(), kMax)};
  } else if constexpr (std::floating_point<T>) {
    return {"float"};
  } else if constexpr (std::same_as<T, std::string>) {
    return {"string"};
  } else if constexpr (std::is_enum_v<T>) {
    ValueInfo info{TypeName<T>(), nullptr, TypeName<T>()};
    for (const auto& member : EnumMembers<T>()) {
      info.enumMembers.emplace_back(static_cast<std::int64_t>(member.value), member.name);
    }
    return info;
  } else if constexpr (std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Vector4>) {
    return {fmt::format("Vector{}", T::length())};
  } else if constexpr (std::same_as<T, Quaternion>) {
    return {"rotation"};
  } else if constexpr (std::same_as<T, AnyRef>) {
    return {"object, component or asset"};
  } else if constexpr (detail::kIsVector<T>) {
    return detail::Around<typename T::value_type>("list of ");
  } else if constexpr (detail::kIsMap<T>) {
    return detail::Around<typename T::mapped_type>("names to ");
  } else if constexpr (detail::kIsOptional<T>) {
    return detail::Around<typename T::value_type>("null or ");
  } else if constexpr (detail::kIsAsset<T>) {
    return {TypeName<typename T::element_type>() + " asset"};
  } else if constexpr (requires { typename detail::RefTarget<T>::type; }) {
    return {TypeName<typename detail::RefTarget<T>::type>()};
  } else if constexpr (detail::kIsEvent<T>) {
    return {"event"};
  } else if constexpr (requires { &T::Describe; }) {
    return {TypeName<T>(), &TypeOf<T>()};
  } else {
    return {TypeName<T>()};
  }
}

}  // namespace korvane::platform
