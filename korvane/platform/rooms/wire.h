#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "korvane/platform/core/base.h"

// Reading what a server sends. Whatever is malformed or nested too deeply throws.

namespace korvane::platform {

/// One MessagePack frame: a list that begins with the frame's kind.
nlohmann::json ParseFrame(ByteSpan bytes);

/// The text under `key`, which is empty when the key is missing or null.
std::string TextAt(const nlohmann::json& object, const char* key);

/// The JSON object with which the servers' HTTP endpoints answer.
struct ServerReply {
  static ServerReply Parse(std::string_view text);

  bool isSuccess() const { return code == 1; }

  int code = 0;
  /// Only of a failure, and cut by `CutServerText`.
  std::string msg;
  std::optional<nlohmann::json> data;
};

}  // namespace korvane::platform
