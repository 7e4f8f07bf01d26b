#pragma once

#include <string>

#include "korvane/platform/core/component.h"

namespace korvane {

// What the script's callbacks take of packages that the framework itself does without. Each type has just
// enough for such a callback to be handed over and called.

/// The value of an event that has nothing to tell.
struct Unit {};

/// The reply to an ICMP echo.
struct PingReply {
  bool isSuccess = false;
  /// In milliseconds.
  std::int64_t roundtripTime = 0;
};

class DialogueTreeController : public Component {};

struct DialogueCharacterAnimationItem {
  std::string name;
};

struct AppleError {
  int code = 0;
  std::string localizedDescription;
};

struct AppleCredential {
  std::string user;
};

enum class AppleCredentialState { Revoked, Authorized, NotFound, Transferred };

/// The desktop store's events.
enum class StoreEventId { None };

struct StoreEvent {
  int result = 0;
};

}  // namespace korvane
