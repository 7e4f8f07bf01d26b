#pragma once

#include <mutex>

#include "korvane/platform/core/event.h"

namespace korvane::platform {

/// An `Event` whose handlers may be added and removed on any thread. They run on the thread that raises it,
/// with no lock held.
template <class... Args>
class ConcurrentEvent {
 public:
  using Handler = Action<Args...>;

  void Add(Handler handler) {
    const std::scoped_lock lock(m_Mutex);
    m_Event.Add(std::move(handler));
  }

  void Remove(const Handler& handler) {
    const std::scoped_lock lock(m_Mutex);
    m_Event.Remove(handler);
  }

  void Invoke(Args... args) const { Snapshot().Invoke(args...); }

 private:
  Event<Args...> Snapshot() const {
    const std::scoped_lock lock(m_Mutex);
    return m_Event;
  }

  mutable std::mutex m_Mutex;
  Event<Args...> m_Event;
};

}  // namespace korvane::platform
