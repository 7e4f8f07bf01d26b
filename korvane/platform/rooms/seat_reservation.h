#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace korvane::platform {

/// A place that a server keeps in a room, or the reason why there is none.
struct SeatReservation {
  /// Missing keys stay empty. Throws `FormatException` for anything but an object of this shape.
  static SeatReservation Read(const nlohmann::json& object);

  int code = 0;
  std::string error;
  struct {
    std::string name;
    std::string processId;
    std::string roomId;
  } room;
  /// Empty when the room is to be joined by its id.
  std::string sessionId;
};

}  // namespace korvane::platform
