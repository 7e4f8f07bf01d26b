#pragma once

#include <string>

namespace korvane {

/// How an operation of the game client or the lobby client ended.
struct Response {
  static Response FromSuccess(std::string message) { return {1, std::move(message)}; }
  static Response FromError(std::string error) { return {0, std::move(error)}; }

  bool isSucceed() const { return code == 1; }
  bool operator==(const Response&) const = default;

  int code = 0;
  /// A source text for the player, not yet translated, or the message of an error.
  std::string msg;
};

}  // namespace korvane
