#pragma once

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>

#include "korvane/platform/async/task.h"
#include "korvane/platform/core/asset.h"
#include "korvane/platform/core/math.h"
#include "korvane/platform/core/shared_list.h"
#include "korvane/platform/script/marshal.h"
#include "korvane/platform/script/script_domain.h"

// How each C++ type crosses to the script and back. docs/scripting.md has the same as a table.

namespace korvane::platform {

/// A text that can be a template argument.
template <std::size_t Size>
struct ScriptName {
  constexpr ScriptName(const char (&name)[Size]) { std::copy_n(name, Size, text); }
  char text[Size];
};

/// A delegate whose C# type has a name of its own, where a plain one is an `Action` or a `Func`. A name that
/// ends in "<>" is generic over the parameters.
template <ScriptName Name, class Signature>
struct NamedCallback : Delegate<Signature> {
  NamedCallback() = default;
  NamedCallback(Delegate<Signature> function) : Delegate<Signature>(std::move(function)) {}
};

/// A specialisation has `kShape`, `Pack(marshal, value)` and `Unpack(marshal, scriptValue)`.
template <class T>
struct Crossing;

template <class T>
using CrossingOf = Crossing<std::remove_cvref_t<T>>;

namespace detail {

using ShapeKind = ScriptShape::Kind;

template <ShapeKind Kind, ScriptName Name = "">
inline constexpr ScriptShape kSimpleShape{Kind, Name.text};

template <ShapeKind Kind, class T>
inline constexpr ScriptShape kBoundShape{Kind, "", &typeid(T)};

template <const ScriptShape*... Parts>
inline constexpr const ScriptShape* kParts[] = {Parts...};

template <ShapeKind Kind, const ScriptShape*... Parts>
inline constexpr ScriptShape kCompoundShape{Kind, "", nullptr, kParts<Parts...>};

template <ScriptName Name, const ScriptShape* Plain>
inline constexpr ScriptShape kNamedShape{ShapeKind::Callback, Name.text, nullptr, Plain->parts, Plain};

template <class R, class... Args>
inline constexpr const ScriptShape* kSignature =
    &kCompoundShape<ShapeKind::Callback, CrossingOf<R>::kShape, CrossingOf<Args>::kShape...>;

inline constexpr ScriptShape kIntegerShapes[2][4] = {
    {{ShapeKind::Integer, "byte"},
     {ShapeKind::Integer, "ushort"},
     {ShapeKind::Integer, "uint"},
     {ShapeKind::Integer, "ulong"}},
    {{ShapeKind::Integer, "sbyte"},
     {ShapeKind::Integer, "short"},
     {ShapeKind::Integer, "int"},
     {ShapeKind::Integer, "long"}},
};
template <bool IsSigned, int SizeLog2>
inline constexpr ScriptShape kIntegerShape = kIntegerShapes[IsSigned][SizeLog2];

template <class T, const ScriptShape* Shape>
struct IntegerCrossing {
  static constexpr const ScriptShape* kShape = Shape;
  static ScriptValue Pack(Marshal&, T value) {
    return ScriptValue::Integer(static_cast<std::int64_t>(value));
  }
  static T Unpack(Marshal&, const ScriptValue& value) { return static_cast<T>(value.integers[0]); }
};

template <class T, ScriptName Name>
struct RealCrossing {
  static constexpr const ScriptShape* kShape = &kSimpleShape<ShapeKind::Real, Name>;
  static ScriptValue Pack(Marshal&, T value) { return {.real = value}; }
  static T Unpack(Marshal&, const ScriptValue& value) { return static_cast<T>(value.real); }
};

template <class T, ScriptName Name>
struct VectorCrossing {
  static constexpr const ScriptShape* kShape = &kSimpleShape<ShapeKind::Vector, Name>;
  static ScriptValue Pack(Marshal&, const T& vector) {
    ScriptValue value;
    std::memcpy(value.floats, &vector, sizeof vector);
    return value;
  }
  static T Unpack(Marshal&, const ScriptValue& value) {
    T vector;
    std::memcpy(static_cast<void*>(&vector), value.floats, sizeof vector);
    return vector;
  }
};

struct TextCrossing {
  static constexpr const ScriptShape* kShape = &kSimpleShape<ShapeKind::Text, "string">;
  static ScriptValue Pack(Marshal& marshal, std::string_view text) { return marshal.PackText(text); }
  static std::string Unpack(Marshal&, const ScriptValue& value) { return Marshal::UnpackText(value); }
};

struct BytesCrossing {
  static constexpr const ScriptShape* kShape = &kSimpleShape<ShapeKind::Bytes, "byte[]">;
  static ScriptValue Pack(Marshal& marshal, ByteSpan bytes) { return marshal.PackBytes(bytes); }
  static Bytes Unpack(Marshal&, const ScriptValue& value) { return Marshal::UnpackBytes(value); }
};

template <class T>
struct ListCrossing {
  static constexpr const ScriptShape* kShape = &kCompoundShape<ShapeKind::List, CrossingOf<T>::kShape>;
  static ScriptValue Pack(Marshal& marshal, const auto& items) {
    const ScriptValue list = marshal.NewList(items.size());
    std::size_t index = 0;
    for (const T& item : items) Marshal::SetItem(list, index++, CrossingOf<T>::Pack(marshal, item));
    return list;
  }
  static std::vector<std::remove_const_t<T>> Unpack(Marshal& marshal, const ScriptValue& list) {
    std::vector<std::remove_const_t<T>> items;
    for (const ScriptValue& item : Marshal::Items(list))
      items.push_back(CrossingOf<T>::Unpack(marshal, item));
    return items;
  }
};

/// The script's own list, which it may go on changing. It is held, and read through `ListCrossing` at each
/// use. It crosses in one direction only.
template <class T>
struct SharedListCrossing {
  using Items = ListCrossing<T>;
  static constexpr const ScriptShape* kShape = &kCompoundShape<ShapeKind::SharedList, Items::kShape>;

  static SharedList<T> Unpack(Marshal& marshal, const ScriptValue& value) {
    if (!value.reference) return {};
    return SharedList<T>([list = ScriptObject(marshal.domain(), value.reference)] {
      Marshal reader(list.domain());
      const ScriptValue items = reader.Read(list, *Items::kShape);
      return Items::Unpack(reader, items);
    });
  }
};

template <class T>
ScriptValue PackPointer(Marshal& marshal, const T* object, HostRef ref = {}) {
  if constexpr (std::derived_from<T, Object>) {
    return marshal.PackObject(object);
  } else {
    if (!object) return {};
    HostIdentity identity{object, &typeid(T)};
    if constexpr (std::is_polymorphic_v<T>) {
      identity = {dynamic_cast<const void*>(object), &typeid(*object),
                  dynamic_cast<const ScriptAdaptorObject*>(object)};
    }
    if constexpr (requires { object->weak_from_this(); }) {
      if (!ref.owner) ref.owner = object->weak_from_this().lock();
    }
    ref.pointer = const_cast<T*>(object);
    return marshal.PackClass(kBoundShape<ShapeKind::Class, T>, std::move(ref), identity);
  }
}

/// A script function, as the body of a delegate.
template <class R, class... Args>
struct ScriptFunction {
  R operator()(Args... args) const {
    Marshal marshal(function.domain());
    ScriptFrame frame{{{}, CrossingOf<Args>::Pack(marshal, std::forward<Args>(args))...}};
    marshal.CallFunction(function, frame);
    if constexpr (!std::is_void_v<R>) return CrossingOf<R>::Unpack(marshal, frame[0]);
  }

  ScriptObject function;
};

/// Calls a host function with the arguments in a frame, and leaves its result there.
template <class R, class... Args>
struct FrameCall {
  static_assert(sizeof...(Args) < std::tuple_size_v<ScriptFrame>, "Too many parameters for a script call.");

  template <std::size_t... Index>
  static void Run(Marshal& marshal, ScriptFrame& frame, std::index_sequence<Index...>, const auto& function,
                  auto&... self) {
    if constexpr (std::is_void_v<R>) {
      std::invoke(function, self..., CrossingOf<Args>::Unpack(marshal, frame[Index + 1])...);
    } else {
      frame[0] = CrossingOf<R>::Pack(
          marshal, std::invoke(function, self..., CrossingOf<Args>::Unpack(marshal, frame[Index + 1])...));
    }
  }
};

}  // namespace detail

/// A bound class or record. An engine object crosses as itself. A plain object crosses as a copy when it is
/// a temporary, or constant and neither polymorphic nor uncopyable; otherwise by reference (see `Marshal`).
template <class T>
struct Crossing {
  static_assert(std::is_class_v<T>, "This type cannot cross to the script.");
  static constexpr const ScriptShape* kShape = &detail::kBoundShape<detail::ShapeKind::Class, T>;

  static ScriptValue Pack(Marshal& marshal, T& object) { return detail::PackPointer(marshal, &object); }
  static ScriptValue Pack(Marshal& marshal, const T& object) {
    if constexpr (std::is_copy_constructible_v<T> && !std::is_polymorphic_v<T>) {
      return marshal.PackCopy(*kShape, &object, [](const void* original) -> std::shared_ptr<void> {
        return std::make_shared<T>(*static_cast<const T*>(original));
      });
    } else {
      return detail::PackPointer(marshal, &object);
    }
  }
  static ScriptValue Pack(Marshal& marshal, T&& object) {
    const auto moved = std::make_shared<T>(std::move(object));
    return detail::PackPointer(marshal, moved.get(), {.owner = moved});
  }

  /// `keep` holds the object until the end of the caller's expression.
  static T& Unpack(Marshal& marshal, const ScriptValue& value, HostRef&& keep = {}) {
    return *static_cast<T*>(marshal.UnpackRequired(*kShape, value, keep));
  }
};

template <class T>
struct Crossing<T*> {
  static constexpr const ScriptShape* kShape = CrossingOf<T>::kShape;
  static ScriptValue Pack(Marshal& marshal, const T* object) { return detail::PackPointer(marshal, object); }
  static T* Unpack(Marshal& marshal, const ScriptValue& value, HostRef&& keep = {}) {
    keep = marshal.UnpackClass(*kShape, value);
    return static_cast<T*>(keep.pointer);
  }
};

template <class T>
struct Crossing<Ref<T>> {
  static constexpr const ScriptShape* kShape = CrossingOf<T>::kShape;
  static ScriptValue Pack(Marshal& marshal, const Ref<T>& ref) {
    return detail::PackPointer(marshal, ref.get(), {.lifeline = ref.lifeline()});
  }
  static Ref<T> Unpack(Marshal& marshal, const ScriptValue& value) {
    const HostRef ref = marshal.UnpackClass(*kShape, value);
    return {static_cast<T*>(ref.pointer), ref.lifeline.value_or(ref.owner)};
  }
};

template <>
struct Crossing<AnyRef> : Crossing<Ref<Object>> {};

template <class T>
struct Crossing<std::shared_ptr<T>> {
  static constexpr const ScriptShape* kShape = CrossingOf<T>::kShape;
  static ScriptValue Pack(Marshal& marshal, const std::shared_ptr<T>& object) {
    return detail::PackPointer(marshal, object.get(), {.owner = object});
  }
  static std::shared_ptr<T> Unpack(Marshal& marshal, const ScriptValue& value) {
    const HostRef ref = marshal.UnpackKept(*kShape, value);
    return {ref.owner, static_cast<T*>(ref.pointer)};
  }
};

// clang-format off
template <> struct Crossing<void> {
  static constexpr const ScriptShape* kShape = &detail::kSimpleShape<detail::ShapeKind::Void, "void">;
};
template <std::integral T> struct Crossing<T>
    : detail::IntegerCrossing<T, &detail::kIntegerShape<std::is_signed_v<T>, std::countr_zero(sizeof(T))>> {};
template <class E> requires std::is_enum_v<E> struct Crossing<E>
    : detail::IntegerCrossing<E, &detail::kBoundShape<detail::ShapeKind::Enum, E>> {};
template <> struct Crossing<bool>
    : detail::IntegerCrossing<bool, &detail::kSimpleShape<detail::ShapeKind::Flag, "bool">> {};
template <> struct Crossing<char16_t>
    : detail::IntegerCrossing<char16_t, &detail::kSimpleShape<detail::ShapeKind::Integer, "char">> {};
template <> struct Crossing<float> : detail::RealCrossing<float, "float"> {};
template <> struct Crossing<double> : detail::RealCrossing<double, "double"> {};
template <> struct Crossing<Vector2> : detail::VectorCrossing<Vector2, "Vector2"> {};
template <> struct Crossing<Vector3> : detail::VectorCrossing<Vector3, "Vector3"> {};
template <> struct Crossing<Vector4> : detail::VectorCrossing<Vector4, "Vector4"> {};
template <> struct Crossing<Quaternion> : detail::VectorCrossing<Quaternion, "Quaternion"> {};
template <> struct Crossing<Color> : detail::VectorCrossing<Color, "Color"> {};
template <> struct Crossing<Rect> : detail::VectorCrossing<Rect, "Rect"> {};
template <> struct Crossing<std::string> : detail::TextCrossing {};
template <> struct Crossing<std::string_view> : detail::TextCrossing {};
template <> struct Crossing<Bytes> : detail::BytesCrossing {};
template <> struct Crossing<ByteSpan> : detail::BytesCrossing {};
template <class T> struct Crossing<std::vector<T>> : detail::ListCrossing<T> {};
template <class T> struct Crossing<std::span<T>> : detail::ListCrossing<T> {};
template <class T> struct Crossing<SharedList<T>> : detail::SharedListCrossing<T> {};
// clang-format on

template <>
struct Crossing<std::filesystem::path> : detail::TextCrossing {
  static ScriptValue Pack(Marshal& marshal, const std::filesystem::path& path) {
    return marshal.PackText(path.native());
  }
};

/// Any map. It crosses as a list of keys and values by turns.
template <class Map>
  requires requires { typename Map::mapped_type; }
struct Crossing<Map> {
  using Key = Crossing<typename Map::key_type>;
  using Item = Crossing<typename Map::mapped_type>;
  static constexpr const ScriptShape* kShape =
      &detail::kCompoundShape<detail::ShapeKind::Map, Key::kShape, Item::kShape>;

  static ScriptValue Pack(Marshal& marshal, const Map& map) {
    const ScriptValue list = marshal.NewList(map.size() * 2);
    std::size_t index = 0;
    for (const auto& [key, item] : map) {
      Marshal::SetItem(list, index++, Key::Pack(marshal, key));
      Marshal::SetItem(list, index++, Item::Pack(marshal, item));
    }
    return list;
  }
  static Map Unpack(Marshal& marshal, const ScriptValue& list) {
    Map map;
    const auto items = Marshal::Items(list);
    for (std::size_t i = 0; i < items.size(); i += 2) {
      map.emplace(Key::Unpack(marshal, items[i]), Item::Unpack(marshal, items[i + 1]));
    }
    return map;
  }
};

/// Null, or a list of one.
template <class T>
struct Crossing<std::optional<T>> {
  static constexpr const ScriptShape* kShape =
      &detail::kCompoundShape<detail::ShapeKind::Optional, Crossing<T>::kShape>;

  static ScriptValue Pack(Marshal& marshal, const std::optional<T>& value) {
    if (!value) return {};
    const ScriptValue list = marshal.NewList(1);
    Marshal::SetItem(list, 0, Crossing<T>::Pack(marshal, *value));
    return list;
  }
  static std::optional<T> Unpack(Marshal& marshal, const ScriptValue& list) {
    if (!list.reference) return std::nullopt;
    return Crossing<T>::Unpack(marshal, Marshal::Items(list)[0]);
  }
};

template <>
struct Crossing<ScriptObject> {
  static constexpr const ScriptShape* kShape = &detail::kSimpleShape<detail::ShapeKind::Opaque, "object">;
  static ScriptValue Pack(Marshal& marshal, const ScriptObject& object) {
    return marshal.PackScriptObject(object);
  }
  static ScriptObject Unpack(Marshal& marshal, const ScriptValue& value) {
    return {marshal.domain(), value.reference};
  }
};

template <>
struct Crossing<std::any> {
  static constexpr const ScriptShape* kShape = &detail::kSimpleShape<detail::ShapeKind::Any, "object">;
  static ScriptValue Pack(Marshal& marshal, const std::any& value) { return marshal.PackAny(value); }
  static std::any Unpack(Marshal& marshal, const ScriptValue& value) { return marshal.UnpackAny(value); }
};

template <>
struct Crossing<CancellationToken> {
  static constexpr const ScriptShape* kShape =
      &detail::kSimpleShape<detail::ShapeKind::Token, "System.Threading.CancellationToken">;
  static ScriptValue Pack(Marshal& marshal, const CancellationToken& token) {
    return marshal.PackToken(token);
  }
  static CancellationToken Unpack(Marshal& marshal, const ScriptValue& value) {
    return marshal.UnpackToken(value);
  }
};

template <>
struct Crossing<TypeArgument> {
  static constexpr const ScriptShape* kShape =
      &detail::kSimpleShape<detail::ShapeKind::TypeArgument, "System.Type">;
  static TypeArgument Unpack(Marshal& marshal, const ScriptValue& value) {
    return marshal.UnpackTypeArgument(value);
  }
};

template <class R, class... Args>
struct Crossing<Delegate<R(Args...)>> {
  using Function = Delegate<R(Args...)>;
  using Script = detail::ScriptFunction<R, Args...>;
  static constexpr const ScriptShape* kShape = detail::kSignature<R, Args...>;

  static ScriptValue Pack(Marshal& marshal, const Function& function) {
    if (!function) return {};
    const Script* script = function.template target<Script>();
    if (script && &script->function.domain() == &marshal.domain()) return {script->function.address()};
    return marshal.PackFunction([function](Marshal& inner, ScriptFrame& frame) {
      detail::FrameCall<R, Args...>::Run(inner, frame, std::index_sequence_for<Args...>(), function);
    });
  }
  static Function Unpack(Marshal& marshal, const ScriptValue& value, const ScriptShape* shape = kShape) {
    if (!value.reference) return nullptr;
    return {marshal.AdmitFunction(*shape, value), Script{{marshal.domain(), value.reference}}};
  }
};

template <ScriptName Name, class Signature>
struct Crossing<NamedCallback<Name, Signature>> : Crossing<Delegate<Signature>> {
  using Plain = Crossing<Delegate<Signature>>;
  static constexpr const ScriptShape* kShape = &detail::kNamedShape<Name, Plain::kShape>;

  static NamedCallback<Name, Signature> Unpack(Marshal& marshal, const ScriptValue& value) {
    return Plain::Unpack(marshal, value, kShape);
  }
};

template <class Signature>
struct Crossing<std::function<Signature>> {
  using Plain = Crossing<Delegate<Signature>>;
  static constexpr const ScriptShape* kShape = Plain::kShape;

  static ScriptValue Pack(Marshal& marshal, const std::function<Signature>& function) {
    return function ? Plain::Pack(marshal, function) : ScriptValue();
  }
  static std::function<Signature> Unpack(Marshal& marshal, const ScriptValue& value) {
    if (!value.reference) return nullptr;
    return Plain::Unpack(marshal, value);
  }
};

template <class T>
struct Crossing<Task<T>> {
  static constexpr const ScriptShape* kShape =
      &detail::kCompoundShape<detail::ShapeKind::Task, Crossing<T>::kShape>;

  static ScriptValue Pack(Marshal& marshal, const Task<T>& task) {
    const ScriptObject promise = marshal.NewPromise();
    Forward(task, promise);
    return {promise.address()};
  }
  static Task<T> Unpack(Marshal& marshal, const ScriptValue& value) {
    const TaskSource<T> source;
    marshal.Watch(value, [source](Marshal& later, const ScriptValue& result, std::exception_ptr error) {
      if (error) return source.SetError(error);
      if constexpr (std::is_void_v<T>) {
        source.SetResult();
      } else {
        source.SetResult(Crossing<T>::Unpack(later, result));
      }
    });
    return source.task();
  }

 private:
  static Task<> Forward(Task<T> task, ScriptObject promise) {
    try {
      co_await task;
    } catch (...) {
      // The error is read below, in a function whose values lie on the stack.
    }
    Settle(task, promise);
  }

  [[gnu::noinline]] static void Settle(const Task<T>& task, const ScriptObject& promise) {
    Marshal marshal(promise.domain());
    ScriptValue result;
    std::exception_ptr error = task.error();
    try {
      if constexpr (!std::is_void_v<T>) {
        if (!error) result = Crossing<T>::Pack(marshal, task.result());
      }
    } catch (...) {
      error = std::current_exception();
    }
    marshal.Settle(promise, result, error);
  }
};

template <class R, class... Args>
R ScriptMethod::Call(const ScriptObject& target, Args&&... args) const {
  Marshal marshal(m_Domain);
  ScriptFrame frame{{{}, CrossingOf<Args>::Pack(marshal, std::forward<Args>(args))...}};
  Run(target, *detail::kSignature<R, Args...>, frame);
  if constexpr (!std::is_void_v<R>) return CrossingOf<R>::Unpack(marshal, frame[0]);
}

template <class Signature>
void ScriptDomain::RegisterDelegate() {
  RegisterShape(*Crossing<Delegate<Signature>>::kShape);
}

template <class Callback>
void ScriptDomain::RegisterConvertor() {
  RegisterShape(*Crossing<Callback>::kShape);
}

}  // namespace korvane::platform
