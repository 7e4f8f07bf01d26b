#pragma once

#include <map>
#include <string>

#include "korvane/platform/core/base.h"

namespace korvane {

/// Finds banned words, whatever the case of their ASCII letters and whatever separators stand inside them:
/// "A-b" holds the word "ab". At each position the shortest word of two or more characters wins over a word
/// of one, and the search goes on after it. It belongs to the main thread.
class IllegalWordDetection {
 public:
  /// Adds to the words of earlier calls. An empty word, and one that holds U+FFFF, is left out.
  static void Init(const std::vector<std::string>& words);

  /// The start and the length of each find, separators included, in UTF-16 code units.
  static std::map<int, int> DetectIllegalWords(std::string_view text);

  /// Replaces each code unit of each find by the first character of `mask`, or by "*" when it has none.
  static std::string Filter(std::string_view text, std::string_view mask = "*");
};

}  // namespace korvane
