#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

namespace korvane::platform {

/// A list that stays its owner's after it has been handed over, so that the owner's later changes show.
/// Whoever holds one reads it where it uses it, and keeps no copy of its own. A script's list arrives so.
template <class T>
class SharedList {
 public:
  /// Gives the items as they are at that moment.
  using Reader = std::function<std::vector<T>()>;

  /// No list at all, which tests false.
  SharedList() = default;
  /// A list of the host's own; null gives no list.
  template <class Items>
    requires std::convertible_to<Items, std::shared_ptr<const std::vector<T>>>
  SharedList(Items items) {
    if (items)
      m_Read = [shared = std::shared_ptr<const std::vector<T>>(std::move(items))] { return *shared; };
  }
  explicit SharedList(Reader read) : m_Read(std::move(read)) {}

  explicit operator bool() const { return m_Read != nullptr; }

  /// A copy of the items as they are now; empty for no list.
  std::vector<T> Read() const { return m_Read ? m_Read() : std::vector<T>(); }

 private:
  Reader m_Read;
};

}  // namespace korvane::platform
