#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <typeinfo>

#include "korvane/platform/core/errors.h"

namespace korvane::platform {

/// Expires when the thing that it watches is gone.
using Lifeline = std::weak_ptr<const void>;

/// Anything the engine knows by identity: a game object, a component or an asset.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  virtual const std::string& name() const = 0;

  Lifeline lifeline() const { return m_Life; }
  bool isDestroyed() const { return !m_Life; }

 protected:
  /// Turns every `Ref` to this object false. Its memory may stay until the frame ends.
  void MarkDestroyed() { m_Life.reset(); }

 private:
  std::shared_ptr<const void> m_Life = std::make_shared<char>();
};

namespace detail {
[[noreturn]] void ThrowMissingObject(const std::type_info& pointerType);
}

/// How to hold on to an object that someone else owns. It tests false, and equals null, once the object
/// is destroyed; using it then throws `MissingObjectException`.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(U* target) : m_Target(target), m_Lifeline(target ? target->lifeline() : Lifeline()) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(U& target) : Ref(&target) {}

  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : m_Target(other.get()), m_Lifeline(other.lifeline()) {}

  /// For an interface that the owner of `lifeline` implements.
  Ref(T* target, Lifeline lifeline) : m_Target(target), m_Lifeline(std::move(lifeline)) {}

  /// Null when the object is gone. Never keep the pointer past the frame.
  T* get() const { return m_Lifeline.expired() ? nullptr : m_Target; }
  const Lifeline& lifeline() const { return m_Lifeline; }

  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (T* target = get()) return *target;
    detail::ThrowMissingObject(typeid(T*));
  }

  /// Empty when the object is no `U`.
  template <class U>
  Ref<U> As() const {
    return {dynamic_cast<U*>(get()), m_Lifeline};
  }

  friend bool operator==(const Ref& x, const Ref& y) { return x.get() == y.get(); }

 private:
  T* m_Target = nullptr;
  Lifeline m_Lifeline;
};

template <class T>
Ref(T*) -> Ref<T>;
template <std::derived_from<Object> T>
Ref(T&) -> Ref<T>;

}  // namespace korvane::platform
