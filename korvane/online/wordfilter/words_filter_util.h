#pragma once

#include "korvane/online/wordfilter/illegal_word_detection.h"
#include "korvane/platform/async/task.h"

namespace korvane {

/// The banned-word filter, as a game uses it. It finds nothing until a list has been added.
class WordsFilterUtil {
 public:
  /// The content key of the word list.
  static constexpr auto FILE_NAME = "IllegalWords";

  /// Adds the list that the content has under `FILE_NAME`.
  static Task<> LoadAsync();
  /// Adds a list with one word to a line. Lines are not trimmed.
  static void AddWordList(std::string_view text);

  static bool IllegalWordsExsit(std::string_view text);
  static std::string Filter(std::string_view text, std::string_view mask = "*");
};

}  // namespace korvane
