#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "korvane/platform/core/base.h"

// The names of classes and of enum members, taken from the compiler so that none is written twice.

namespace korvane::platform {

/// The class's own name, without namespace or enclosing class.
std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return SimpleTypeName(typeid(T));
}

template <class E>
struct EnumMember {
  E value;
  std::string_view name;
};

namespace detail {

inline constexpr int kFirstEnumValue = -1;
inline constexpr int kEnumValueCount = 97;

/// The compiler spells a member as "Enum::Name", and any other value as "(Enum)7".
template <auto Value>
constexpr std::string_view EnumSpelling() {
  std::string_view text = __PRETTY_FUNCTION__;
  text.remove_prefix(text.find("Value = "));
  text = text.substr(0, text.find_first_of(";]"));
  text.remove_prefix(text.find_last_of(":) ") + 1);
  return text[0] == '-' || (text[0] >= '0' && text[0] <= '9') ? std::string_view() : text;
}

template <class E, int... Index>
std::vector<EnumMember<E>> CollectEnumMembers(std::integer_sequence<int, Index...>) {
  static constexpr std::array kNames{EnumSpelling<static_cast<E>(Index + kFirstEnumValue)>()...};
  std::vector<EnumMember<E>> members;
  for (int i = 0; i < kEnumValueCount; ++i) {
    if (!kNames[i].empty()) members.push_back({static_cast<E>(i + kFirstEnumValue), kNames[i]});
  }
  return members;
}

}  // namespace detail

/// The members of a scoped enum, in ascending order. Only values from -1 to 95 are seen.
template <class E>
std::span<const EnumMember<E>> EnumMembers() {
  static const auto s_Members =
      detail::CollectEnumMembers<E>(std::make_integer_sequence<int, detail::kEnumValueCount>());
  return s_Members;
}

/// The member's name, or the number in decimal for a value that has none.
template <class E>
std::string EnumName(E value) {
  for (const auto& member : EnumMembers<E>()) {
    if (member.value == value) return std::string(member.name);
  }
  return std::to_string(static_cast<long long>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
  for (const auto& member : EnumMembers<E>()) {
    if (member.name == name) return member.value;
  }
  return std::nullopt;
}

}  // namespace korvane::platform
