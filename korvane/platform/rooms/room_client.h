#pragma once

#include "korvane/platform/net/http.h"
#include "korvane/platform/rooms/room_handle.h"

namespace korvane::platform {

using RoomOption = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string>;
using RoomOptions = std::map<std::string, RoomOption>;
using RoomHeaders = std::map<std::string, std::string>;

/// The client of one room server; docs/room-protocol.md says what they speak. Its tasks fail with
/// `IOException`, whose message is the server's for a refusal, or with `FormatException` for a bad reply.
/// They outlive the client. `Room` is `RoomHandle` or a `StatefulRoomHandle`.
class RoomClient {
 public:
  /// A ws, wss, http or https URL, with or without a path. Throws `FormatException` for anything else.
  explicit RoomClient(const std::string& endPoint);

  /// The body of the reply to a GET of `path` below the endpoint.
  Task<std::string> Get(const std::string& path, RoomHeaders headers, int timeoutSeconds) const;
  /// The same with a bearer token, unless that is empty.
  Task<std::string> GetWithToken(const std::string& path, const std::string& token, int timeoutSeconds) const;

  template <class Room>
  Task<std::shared_ptr<Room>> Create(std::string roomName, RoomOptions options, RoomHeaders headers) const {
    const auto room = std::make_shared<Room>();
    co_await Enter(room, "create", roomName, options, headers);
    co_return room;
  }

  template <class Room>
  Task<std::shared_ptr<Room>> JoinById(std::string roomId, RoomOptions options, RoomHeaders headers) const {
    const auto room = std::make_shared<Room>();
    co_await Enter(room, "join", roomId, options, headers);
    co_return room;
  }

  /// A reservation without a session id stands for a join by the room's id.
  template <class Room>
  Task<std::shared_ptr<Room>> ConsumeSeatReservation(SeatReservation seat, RoomHeaders headers) const {
    if (seat.sessionId.empty()) co_return co_await JoinById<Room>(seat.room.roomId, {}, headers);
    const auto room = std::make_shared<Room>();
    co_await TakeSeat(room, seat, headers);
    co_return room;
  }

  // These two hold for the rooms that are joined afterwards.
  int maxMessageSize = 1 << 20;
  double keepAliveSeconds = 10;

 private:
  Task<> Enter(std::shared_ptr<RoomHandle> room, std::string verb, std::string target, RoomOptions options,
               RoomHeaders headers) const;
  Task<> TakeSeat(const std::shared_ptr<RoomHandle>& room, const SeatReservation& seat,
                  const RoomHeaders& headers) const;

  /// What follows "http" or "ws" in the server's URLs, up to and including a final slash.
  std::string m_Address;
};

}  // namespace korvane::platform
