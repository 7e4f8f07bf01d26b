#pragma once

#include <fmt/core.h>

#include <string>

#include "korvane/platform/core/math.h"

namespace korvane {

/// Translation and rich-text tags. The Simplified Chinese source text is its own key.
class StringExtensions {
 public:
  /// The translation, or `content` itself when there is none, between `prefix` and `subfix`.
  static std::string Translate(std::string_view content, std::string_view prefix = {},
                               std::string_view subfix = {});

  /// Translates each piece and joins them.
  static std::string TranslateAppend(std::string_view content, const std::vector<std::string>& subContents);

  /// Takes the translation as a format text with "{0}", "{1}" and so on. Throws `FormatException`.
  static std::string TranslateFormat(std::string_view content, const std::vector<std::string>& args);

  template <class... Args>
    requires(!std::same_as<Args, std::vector<std::string>> && ...)
  static std::string TranslateFormat(std::string_view content, const Args&... args) {
    return TranslateFormat(content, std::vector<std::string>{fmt::format("{}", args)...});
  }

  /// Alpha is not written.
  static std::string Colorful(std::string_view content, Color color);

  /// Keeps the text on one line, at its spaces and hyphens too.
  static std::string NonBreaking(std::string_view content);
};

}  // namespace korvane
