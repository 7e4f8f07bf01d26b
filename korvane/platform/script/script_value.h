#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <typeinfo>

namespace korvane::platform {

/// The form in which every value crosses between host and script; `Value` in C# is its mirror image.
/// It may lie only on the stack or in a script array: nowhere else would the collector see `reference`.
struct ScriptValue {
  void* reference = nullptr;
  union {
    std::int64_t integers[2] = {};
    double real;
    float floats[4];
  };

  static ScriptValue Integer(std::int64_t first, std::int64_t second = 0) {
    return {.integers = {first, second}};
  }
};

/// The values of one call. Slot 0 brings the target and takes back the result; the arguments follow.
using ScriptFrame = std::array<ScriptValue, 10>;

/// What a C++ type looks like from the script's side. There is one constant for each look, so shapes are
/// compared by address: `Ref<Text>` and `Text&` have the same.
struct ScriptShape {
  enum class Kind {
    Void,
    Flag,
    Integer,
    Real,
    /// Up to four floats.
    Vector,
    Text,
    Bytes,
    Enum,
    /// A bound class, interface or record.
    Class,
    /// Any object of the script, passed as it is.
    Opaque,
    /// Numbers, flags, texts, lists, maps and script objects, told apart at run time.
    Any,
    Optional,
    List,
    /// A list that stays the script's: the host reads it anew wherever it uses it. Its part is the list.
    SharedList,
    Map,
    /// Its parts are the result and then the parameters.
    Callback,
    Task,
    Token,
    TypeArgument,
  };

  Kind kind;
  /// The C# name, where the kind and the parts do not give it.
  const char* name = "";
  const std::type_info* type = nullptr;
  std::span<const ScriptShape* const> parts;
  /// For a callback type with a name of its own: the plain action or function that it converts from.
  const ScriptShape* plain = nullptr;
};

}  // namespace korvane::platform
