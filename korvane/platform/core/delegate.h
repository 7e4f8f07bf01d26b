#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "korvane/platform/core/object.h"

namespace korvane::platform {

/// What makes two delegates the same one: a target and the bits of a method.
struct DelegateId {
  const void* target = nullptr;
  std::array<std::uintptr_t, 2> method{};

  template <class Method>
  static DelegateId Of(const void* target, Method method) {
    DelegateId id{target};
    static_assert(sizeof method <= sizeof id.method);
    std::memcpy(id.method.data(), &method, sizeof method);
    return id;
  }

  friend bool operator==(const DelegateId&, const DelegateId&) = default;
};

template <class Signature>
class Delegate;

/// A callback that can be compared, and that knows when its target is gone.
///
///     {this, &Panel::Close}       a method of an engine object, or of a class held by `shared_ptr`
///     {this, [this] { ... }}      a lambda that ends with `this`; equal only to its own copies
///     &Service::Tick              a static function
///     [count] { ... }             a lambda that owns what it needs; equal only to its own copies
///
/// It never keeps its target alive. Calling an empty or expired delegate does nothing, or throws
/// `MissingObjectException` when a result is due.
template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  template <class F>
    requires(!std::is_base_of_v<Delegate, F> && std::is_invocable_r_v<R, F&, Args...>)
  Delegate(F function) {
    std::optional<DelegateId> id;
    if constexpr (std::is_pointer_v<F>) id = DelegateId::Of(nullptr, function);
    m_Body = std::make_shared<Body>(std::move(function), id, std::nullopt);
  }

  template <class T, class F>
  Delegate(T* target, F function) {
    if constexpr (std::is_member_function_pointer_v<F>) {
      m_Body = std::make_shared<Body>(
          [target, function](Args... args) { return R((target->*function)(std::forward<Args>(args)...)); },
          DelegateId::Of(target, function), LifelineOf(target), !std::derived_from<T, Object>);
    } else {
      m_Body = std::make_shared<Body>(std::move(function), std::nullopt, LifelineOf(target),
                                      !std::derived_from<T, Object>);
    }
  }

  /// For a function whose identity is kept elsewhere, such as a script's.
  Delegate(DelegateId id, std::function<R(Args...)> function)
      : m_Body(std::make_shared<Body>(std::move(function), id, std::nullopt)) {}

  /// True once it had a target and that target is gone.
  bool isExpired() const { return m_Body && m_Body->lifeline && m_Body->lifeline->expired(); }
  explicit operator bool() const { return m_Body && !isExpired(); }

  /// The function that it was made from, when that is an F.
  template <class F>
  const F* target() const {
    return m_Body ? m_Body->function.template target<F>() : nullptr;
  }

  R operator()(Args... args) const {
    if (!*this) {
      if constexpr (std::is_void_v<R>) return;
      throw MissingObjectException("The callback is missing, or its target has been destroyed.");
    }
    // The call may replace this very delegate, or drop the last owner of its target.
    const auto body = m_Body;
    const auto pin = body->isShared ? body->lifeline->lock() : nullptr;
    return body->function(std::forward<Args>(args)...);
  }

  friend bool operator==(const Delegate& x, const Delegate& y) {
    if (x.m_Body == y.m_Body) return true;
    return x && y && x.m_Body->id && x.m_Body->id == y.m_Body->id;
  }

 private:
  struct Body {
    std::function<R(Args...)> function;
    std::optional<DelegateId> id;
    std::optional<Lifeline> lifeline;
    /// Only a shared target is pinned for a call: an engine object must be seen to die during it.
    bool isShared = false;
  };

  template <class T>
  static Lifeline LifelineOf(T* target) {
    if constexpr (std::derived_from<T, Object>) {
      return target->lifeline();
    } else {
      return target->shared_from_this();
    }
  }

  std::shared_ptr<const Body> m_Body;
};

template <class... Args>
using Action = Delegate<void(Args...)>;

}  // namespace korvane::platform
