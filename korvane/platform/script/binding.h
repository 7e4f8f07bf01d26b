#pragma once

#include "korvane/platform/core/component.h"
#include "korvane/platform/core/concurrent_event.h"
#include "korvane/platform/script/crossing.h"
#include "korvane/platform/script/script_api.h"

namespace korvane::platform {

namespace detail {

template <class F>
F ReadTarget(const void* target) {
  F function;
  std::memcpy(&function, target, sizeof function);
  return function;
}

/// The bound thing is data and no template argument, so members with one signature share one thunk.
/// `Self` is void for a static member.
template <class Self, class F, class R, class... Args>
struct CallThunk {
  static constexpr const ScriptShape* kShape = kSignature<R, Args...>;

  static void Run(const void* target, Marshal& marshal, void* self, ScriptFrame& frame) {
    constexpr auto kIndices = std::index_sequence_for<Args...>();
    if constexpr (std::is_void_v<Self>) {
      FrameCall<R, Args...>::Run(marshal, frame, kIndices, ReadTarget<F>(target));
    } else {
      FrameCall<R, Args...>::Run(marshal, frame, kIndices, ReadTarget<F>(target), *static_cast<Self*>(self));
    }
  }
};

// These are never called: their result types take a function's type apart.
// clang-format off
template <class Self, class R, class C, class... Args, bool N>
auto MethodThunk(R (C::*method)(Args...) noexcept(N)) -> CallThunk<Self, decltype(method), R, Args...>;
template <class Self, class R, class C, class... Args, bool N>
auto MethodThunk(R (C::*method)(Args...) const noexcept(N)) -> CallThunk<Self, decltype(method), R, Args...>;
template <class Self, class R, class First, class... Args, bool N>
auto MethodThunk(R (*function)(First, Args...) noexcept(N)) -> CallThunk<Self, decltype(function), R, Args...>;
template <class R, class... Args, bool N>
auto StaticThunk(R (*function)(Args...) noexcept(N)) -> CallThunk<void, decltype(function), R, Args...>;
template <ScriptName Name, class... Args>
auto HandlerOf(Event<Args...>&)
    -> std::conditional_t<Name.text[0] == 0, Action<Args...>, NamedCallback<Name, void(Args...)>>;
template <ScriptName Name, class... Args>
auto HandlerOf(ConcurrentEvent<Args...>&) -> decltype(HandlerOf<Name>(std::declval<Event<Args...>&>()));
// clang-format on

/// A lambda becomes a function pointer, and all else stays as it is.
template <class F>
constexpr auto Plain(F function) {
  if constexpr (std::is_class_v<F>) {
    return +function;
  } else {
    return function;
  }
}

/// Follows a pointer to a field or a variable, or calls a function that gives a reference.
template <class Self, class F>
auto& Reach(F accessor, void* self) {
  if constexpr (!std::is_void_v<Self>) {
    return std::invoke(accessor, *static_cast<Self*>(self));
  } else if constexpr (std::is_function_v<std::remove_pointer_t<F>>) {
    return accessor();
  } else {
    return *accessor;
  }
}

template <class Self, class F>
using Reached = std::remove_reference_t<decltype(Reach<Self>(F(), nullptr))>;

template <class Self, class F>
struct GetThunk {
  static constexpr const ScriptShape* kShape = kSignature<Reached<Self, F>>;
  static void Run(const void* target, Marshal& marshal, void* self, ScriptFrame& frame) {
    frame[0] =
        CrossingOf<Reached<Self, F>>::Pack(marshal, std::as_const(Reach<Self>(ReadTarget<F>(target), self)));
  }
};

template <class Self, class F>
struct SetThunk {
  static constexpr const ScriptShape* kShape = kSignature<void, Reached<Self, F>>;
  static void Run(const void* target, Marshal& marshal, void* self, ScriptFrame& frame) {
    Reach<Self>(ReadTarget<F>(target), self) = CrossingOf<Reached<Self, F>>::Unpack(marshal, frame[1]);
  }
};

/// Adds the handler in slot 1, or removes it when slot 2 says so.
template <class Self, class F, ScriptName Name>
struct EventThunk {
  using Handler = decltype(HandlerOf<Name>(std::declval<Reached<Self, F>&>()));
  static constexpr const ScriptShape* kShape = kSignature<void, Handler>;
  static void Run(const void* target, Marshal& marshal, void* self, ScriptFrame& frame) {
    auto& event = Reach<Self>(ReadTarget<F>(target), self);
    const Handler handler = Crossing<Handler>::Unpack(marshal, frame[1]);
    frame[2].integers[0] ? event.Remove(handler) : event.Add(handler);
  }
};

template <class T, class B>
BoundClass::Base BaseOf() {
  BoundClass::Base base{&typeid(B), std::derived_from<B, Object>,
                        [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); }};
  if constexpr (std::is_polymorphic_v<B>) {
    base.down = [](void* self) -> void* { return dynamic_cast<T*>(static_cast<B*>(self)); };
  }
  return base;
}

}  // namespace detail

/// The callback type of the user interface's events.
template <class... Args>
using UIAction = NamedCallback<"UIAction<>", void(Args...)>;

/// Adds members to one bound type, a line for each:
///
///     api.Class<Door>()
///         .Method("Open", &Door::Open, {"seconds = 0.5f"})
///         .Property("isLocked", &Door::isLocked, &Door::setIsLocked)
///         .Event("onOpened", &Door::onOpened);
///
/// Wherever a member function is taken, so is a lambda without captures whose first parameter is `T&`. Use
/// one to pick an overload, or to give the script another signature.
template <class T>
class ClassBinding {
 public:
  /// The parameters' names, each with its default in C# if it has one. "params args" takes any number.
  using Names = std::initializer_list<const char*>;

  ClassBinding(ScriptApi& api, BoundClass& type) : m_Api(api), m_Type(type) {}

  template <class F>
  ClassBinding& Method(const char* name, F method, Names parameters = {}) {
    return AddMethod(Kind::Method, name, detail::Plain(method), parameters);
  }
  template <class F>
  ClassBinding& Static(const char* name, F function, Names parameters = {}) {
    return AddStatic(Kind::Method, name, detail::Plain(function), parameters);
  }
  /// For a static class. The first parameter is the subject, and has a name like the others.
  template <class F>
  ClassBinding& Extension(const char* name, F function, Names parameters) {
    return AddStatic(Kind::Extension, name, detail::Plain(function), parameters);
  }

  /// A constructor that makes a shared T from `Args`.
  template <class... Args>
  ClassBinding& Constructor(Names parameters = {}) {
    return Factory([](Args... args) { return std::make_shared<T>(std::forward<Args>(args)...); }, parameters);
  }
  /// A constructor that is really a function which gives a new object.
  template <class F>
  ClassBinding& Factory(F function, Names parameters = {}) {
    return AddStatic(Kind::Constructor, "", detail::Plain(function), parameters);
  }

  /// Read-only without a setter.
  template <class Getter, class... Setter>
  ClassBinding& Property(const char* name, Getter get, Setter... set) {
    AddMethod(Kind::Getter, name, detail::Plain(get), {});
    (AddMethod(Kind::Setter, name, detail::Plain(set), {"value"}), ...);
    return *this;
  }
  template <class Getter, class... Setter>
  ClassBinding& StaticProperty(const char* name, Getter get, Setter... set) {
    AddStatic(Kind::Getter, name, detail::Plain(get), {});
    (AddStatic(Kind::Setter, name, detail::Plain(set), {"value"}), ...);
    return *this;
  }

  /// A data member. A constant one is read-only.
  template <class F>
  ClassBinding& Field(const char* name, F member) {
    return AddField<T>(name, member);
  }
  template <class Value>
  ClassBinding& StaticField(const char* name, Value* variable) {
    return AddField<void>(name, variable);
  }

  /// A C# event, from an `Event` member or a function that gives one. Its handlers are `Action`s, or the
  /// `NamedCallback` called `Callback`.
  template <ScriptName Callback = "", class F>
  ClassBinding& Event(const char* name, F event) {
    return AddEvent<T, Callback>(name, detail::Plain(event));
  }
  template <ScriptName Callback = "", class F>
  ClassBinding& StaticEvent(const char* name, F event) {
    return AddEvent<void, Callback>(name, detail::Plain(event));
  }
  /// An event whose handlers are `UIAction`s.
  template <class F>
  ClassBinding& UIEvent(const char* name, F event) {
    return Event<"UIAction<>">(name, event);
  }

  /// Members written in C#, for what is better done on that side.
  ClassBinding& Code(const char* members) {
    m_Type.code.emplace_back(members);
    return *this;
  }
  /// Hides the member just added from all but `Code`.
  ClassBinding& Internal() {
    m_Type.members.back()->isInternal = true;
    return *this;
  }
  /// One line for the reference of the script API, on the member just added in this chain, or on the type
  /// when there is none yet. Only where the name and signature leave something to say. Members written in
  /// C# take `[Summary("...")]` instead.
  ClassBinding& Summary(const char* text) {
    (m_Last ? m_Last->summary : m_Type.summary) = text;
    return *this;
  }
  /// An interface of C#'s own that the bound members satisfy, such as "System.IDisposable".
  ClassBinding& Implements(const char* managedInterface) {
    m_Type.managedBases.emplace_back(managedInterface);
    return *this;
  }
  /// Lets script classes derive from it. The domain needs a `ScriptAdaptor` for T.
  ClassBinding& Inheritable() {
    m_Type.isInheritable = true;
    return *this;
  }

 private:
  using Kind = BoundMember::Kind;

  template <class Thunk, class F>
  ClassBinding& Add(Kind kind, bool isStatic, const char* name, F target, Names parameters) {
    static_assert(sizeof target <= sizeof(BoundMember::target));
    m_Api.AddMember(m_Type, kind, isStatic, Thunk::kShape, &Thunk::Run, &target, sizeof target, name,
                    parameters);
    // A property's summary belongs to its getter.
    if (kind != Kind::Setter) m_Last = m_Type.members.back();
    return *this;
  }

  template <class F>
  ClassBinding& AddMethod(Kind kind, const char* name, F method, Names parameters) {
    return Add<decltype(detail::MethodThunk<T>(method))>(kind, false, name, method, parameters);
  }

  template <class F>
  ClassBinding& AddStatic(Kind kind, const char* name, F function, Names parameters) {
    return Add<decltype(detail::StaticThunk(function))>(kind, true, name, function, parameters);
  }

  template <class Self, class F>
  ClassBinding& AddField(const char* name, F field) {
    constexpr bool kIsStatic = std::is_void_v<Self>;
    Add<detail::GetThunk<Self, F>>(Kind::Getter, kIsStatic, name, field, {});
    if constexpr (!std::is_const_v<detail::Reached<Self, F>>) {
      m_Type.members.back()->isField = !kIsStatic;
      Add<detail::SetThunk<Self, F>>(Kind::Setter, kIsStatic, name, field, {"value"});
      m_Type.members.back()->isField = !kIsStatic;
    }
    return *this;
  }

  template <class Self, ScriptName Callback, class F>
  ClassBinding& AddEvent(const char* name, F event) {
    return Add<detail::EventThunk<Self, F, Callback>>(Kind::Event, std::is_void_v<Self>, name, event,
                                                      {"value"});
  }

  ScriptApi& m_Api;
  BoundClass& m_Type;
  BoundMember* m_Last = nullptr;
};

template <class T, class... Bases>
ClassBinding<T> ScriptApi::Class(std::string name) {
  BoundClass& type = Open(BoundClass::Kind::Class, std::move(name), &typeid(T));
  (AddBase(type, detail::BaseOf<T, Bases>()), ...);
  if constexpr (std::derived_from<T, Object>) {
    type.isInstance = [](Object& object) { return dynamic_cast<T*>(&object) != nullptr; };
    if constexpr (!std::same_as<T, Object> && !(std::derived_from<Bases, Object> || ...)) {
      using Root = std::conditional_t<std::derived_from<T, Component>, Component, Asset>;
      constexpr bool kIsBelowRoot = std::derived_from<T, Root> && !std::same_as<T, Root>;
      AddBase(type, detail::BaseOf<T, std::conditional_t<kIsBelowRoot, Root, Object>>());
    }
  }
  return {*this, type};
}

template <class T>
ClassBinding<T> ScriptApi::Interface(std::string name) {
  BoundClass& type = Open(BoundClass::Kind::Interface, std::move(name), &typeid(T));
  type.isInstance = [](Object& object) { return dynamic_cast<T*>(&object) != nullptr; };
  return {*this, type};
}

template <class T>
ClassBinding<T> ScriptApi::Record(std::string name) {
  BoundClass& type = Open(BoundClass::Kind::Record, std::move(name), &typeid(T));
  type.newRecord = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
  return {*this, type};
}

template <class E>
void ScriptApi::Enum(std::string name, std::initializer_list<EnumMember<E>> more) {
  BoundClass& type = Open(BoundClass::Kind::Enum, std::move(name), &typeid(E));
  if (!type.enumMembers.empty()) return;
  for (const auto& members : {EnumMembers<E>(), std::span(more)}) {
    for (const auto& member : members) {
      type.enumMembers.emplace_back(member.name, static_cast<std::int64_t>(member.value));
    }
  }
}

template <class E>
void ScriptApi::Error(std::string name, std::string base) {
  BoundClass& type = Open(BoundClass::Kind::Error, std::move(name), &typeid(E));
  type.managedBases = {std::move(base)};
  type.isError = &Errors::Is<E>;
}

template <class T>
void ScriptApi::Crosses() {
  AddShape(*Crossing<T>::kShape);
}

}  // namespace korvane::platform
