#pragma once

#include <string>

namespace korvane::platform {

/// The parts of an absolute URL, still percent-encoded.
struct Url {
  /// Throws a `FormatException` that does not repeat the text, which may hold a secret.
  static Url Parse(const std::string& text);

  std::string scheme;
  /// An IPv6 address comes without its brackets.
  std::string host;
  /// 0 when the URL names none.
  int port = 0;
  std::string path;
  std::string query;
};

}  // namespace korvane::platform
