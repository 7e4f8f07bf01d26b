#pragma once

#include <optional>
#include <string>
#include <vector>

#include "korvane/platform/core/math.h"

namespace korvane::platform {

/// A text taken apart into characters and what its tags say of them.
///
///     <color=#FFD458>gold</color>     also "#RGB", "#RRGGBBAA" or a plain name such as "red"
///     <nobr>10 / 20</nobr>            never broken across lines, where it fits on one
///     <link="terms">the terms</link>  can be clicked; see `Text::FindIntersectingLink`
///
/// Anything else between angle brackets is shown as it stands.
struct RichText {
  static constexpr int kNoLink = -1;

  struct Character {
    char32_t code = 0;
    std::optional<Color> color;
    /// An index into `links`.
    int link = kNoLink;
    /// No line may end between this one and the one before it.
    bool isGlued = false;
  };

  static RichText Parse(std::string_view text, bool readTags);

  std::vector<Character> characters;
  /// The identifiers of the links.
  std::vector<std::string> links;
};

}  // namespace korvane::platform
