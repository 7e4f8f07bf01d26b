#pragma once

#include <algorithm>
#include <ranges>

#include "korvane/platform/core/random.h"

namespace korvane {

/// Chance over lists and arrays.
class CollectionExtensions {
 public:
  /// The default value for an empty list.
  template <std::ranges::random_access_range List>
  static std::ranges::range_value_t<List> RandomElement(const List& list) {
    if (std::ranges::empty(list)) return {};
    return list[Random::Range(0, static_cast<int>(std::ranges::size(list)))];
  }

  /// Shuffles in place.
  template <std::ranges::random_access_range List>
  static void RandomSort(List& list) {
    const int count = static_cast<int>(std::ranges::size(list));
    if (count < 2) return;
    const auto first = std::ranges::begin(list);
    for (int left = count; left > 0; --left)
      std::iter_swap(first + Random::Range(0, left), first + (left - 1));
  }
};

}  // namespace korvane
