#pragma once

#include <any>
#include <functional>
#include <vector>

#include "korvane/platform/core/delegate.h"

namespace korvane::platform {

/// A call that scene data has bound to an event. Unlike a handler, it is cloned with its object.
struct EventBinding {
  Ref<Object> target;
  /// Takes the event's first argument, when there is one.
  std::function<void(Object& target, const std::any& argument)> call;
};

/// A list of handlers, raised in the order in which they were added, after the bindings of scene data.
/// A raise runs over the handlers as they were when it began and skips those whose target is gone. An
/// error out of a handler ends the raise and reaches whoever raised it.
template <class... Args>
class Event {
 public:
  using Handler = Action<Args...>;

  void Add(Handler handler) {
    std::erase_if(m_Handlers, [](const Handler& each) { return each.isExpired(); });
    if (handler) m_Handlers.push_back(std::move(handler));
  }

  /// Removes the latest handler that equals this one.
  void Remove(const Handler& handler) {
    for (auto each = m_Handlers.end(); each != m_Handlers.begin();) {
      if (*--each == handler) {
        m_Handlers.erase(each);
        return;
      }
    }
  }

  /// Removes the handlers. The bindings of scene data stay.
  void Clear() { m_Handlers.clear(); }

  void Invoke(Args... args) const {
    if (m_Bindings.empty() && m_Handlers.empty()) return;
    const auto bindings = m_Bindings;
    const auto handlers = m_Handlers;
    for (const EventBinding& binding : bindings) {
      if (binding.target) binding.call(*binding.target, FirstOf(args...));
    }
    for (const Handler& handler : handlers) handler(args...);
  }

  const std::vector<EventBinding>& bindings() const { return m_Bindings; }
  void setBindings(std::vector<EventBinding> bindings) { m_Bindings = std::move(bindings); }

 private:
  static std::any FirstOf() { return {}; }
  template <class First>
  static std::any FirstOf(const First& first, const auto&...) {
    if constexpr (std::is_copy_constructible_v<First>) return first;
    return {};
  }

  std::vector<EventBinding> m_Bindings;
  std::vector<Handler> m_Handlers;
};

}  // namespace korvane::platform
