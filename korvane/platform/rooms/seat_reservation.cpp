#include "korvane/platform/rooms/seat_reservation.h"

#include "korvane/platform/net/http.h"
#include "korvane/platform/rooms/schema_codec.h"
#include "korvane/platform/rooms/wire.h"

namespace korvane::platform {

SeatReservation SeatReservation::Read(const nlohmann::json& object) {
  SeatReservation seat{.error = CutServerText(TextAt(object, "error")),
                       .sessionId = TextAt(object, "sessionId")};
  if (object.contains("code")) seat.code = ReadInt32(object["code"]);
  if (const auto room = object.find("room"); room != object.end() && !room->is_null())
    seat.room = {TextAt(*room, "name"), TextAt(*room, "processId"), TextAt(*room, "roomId")};
  return seat;
}

}  // namespace korvane::platform
