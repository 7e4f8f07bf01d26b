#pragma once

#include <set>

#include "korvane/platform/async/task.h"
#include "korvane/platform/core/event.h"
#include "korvane/platform/net/web_socket.h"
#include "korvane/platform/rooms/schema_codec.h"
#include "korvane/platform/rooms/seat_reservation.h"

namespace korvane::platform {

/// Nothing, a text, a number or a record.
using RoomPayload = std::variant<std::monostate, std::string, std::int32_t, std::shared_ptr<Schema>>;

/// A room's connection, as the main thread has seen it so far.
class RoomConnection {
 public:
  enum class State { Connecting, Open, Closing, Closed };

  bool isOpen() const { return m_State == State::Open; }
  State state() const { return m_State; }
  /// Why it closed, when the server or the network gave a reason.
  const std::string& lastCloseError() const { return m_LastCloseError; }

 private:
  friend class RoomHandle;

  State m_State = State::Connecting;
  std::string m_LastCloseError;
};

/// A joined room, from `RoomClient`. It lives for as long as its connection is open, held or not.
///
/// Events come on the main thread, in the order sent, from the frame after the join ended: attach the
/// handlers at once and none is missed. An error out of a handler is logged. A frame handles at most 1,000
/// messages or 1 MiB of them, and the rest in later frames. A message that nothing handles is logged once
/// for each kind. Once the server has refused the player, what it sends is no longer read.
class RoomHandle : public std::enable_shared_from_this<RoomHandle> {
 public:
  /// The code of `OnError` for a frame that could not be read or applied.
  static constexpr int kBadFrame = 1007;

  virtual ~RoomHandle() = default;

  const std::string& roomId() const { return m_Seat.room.roomId; }
  const std::string& sessionId() const { return m_Seat.sessionId; }
  const std::shared_ptr<RoomConnection>& connection() const { return m_Connection; }

  /// Ends once a worker has handed the message to the connection, and fails with `IOException` when it
  /// cannot. Sends and leaves reach the server in the order in which they were started.
  Task<> Send(std::string type, RoomPayload payload = {});

  /// With consent the server removes the player; without, the connection only closes and the seat is kept.
  /// Ends after `OnLeave`, or at once when the room has closed already.
  Task<> Leave(bool consented = true);

  /// Sets the one handler of a message type. `T` is a `Schema`, or has a static `Read` that takes the
  /// payload.
  template <class T>
  void OnMessage(const std::string& type, Action<const T&> handler) {
    m_MessageHandlers[type] = [handler](const nlohmann::json& payload) {
      T record;
      if constexpr (std::derived_from<T, Schema>) {
        SchemaCodec::Decode(payload, record);
      } else {
        record = T::Read(payload);
      }
      Guard([&] { handler(record); });
    };
  }

  Event<> OnJoin;
  /// With the close code, which is 1000 for a normal end.
  Event<int> OnLeave;
  Event<int, const std::string&> OnError;

 private:
  friend class RoomClient;

  /// Null for a room whose state is not followed.
  virtual Schema* stateRecord() { return nullptr; }
  virtual void RaiseStateChange(bool /*isFirstState*/) {}

  static void Guard(const std::function<void()>& raise);
  Task<> Connect(SeatReservation seat, WebSocketRequest request);
  /// Runs once a frame, and gives true when the room is over.
  bool Deliver();
  void Dispatch(const nlohmann::json& frame);
  void NoteUnhandled(const std::string& type);
  void UpdateState(const nlohmann::json& change, bool isWhole);
  void Report(int code, const std::string& message);
  void Finish(const WebSocket::Closure& closure);

  SeatReservation m_Seat;
  std::shared_ptr<WebSocket> m_Socket;
  const std::shared_ptr<RoomConnection> m_Connection = std::make_shared<RoomConnection>();
  std::map<std::string, std::function<void(const nlohmann::json&)>> m_MessageHandlers;
  WebSocket::Arrivals m_Arrivals;
  TaskSource<> m_Joined;
  TaskSource<> m_Closed;
  std::set<std::string> m_UnhandledTypes;
  bool m_IsJoinUnannounced = false;
  bool m_IsRefused = false;
  bool m_HasHadState = false;
  bool m_AwaitsWholeState = true;
  bool m_HasAskedForState = false;
};

/// A room whose state is kept in step with the server's, in place.
template <class State>
class StatefulRoomHandle : public RoomHandle {
 public:
  /// Never null. It is empty until the first state has come.
  const std::shared_ptr<State>& state() const { return m_State; }

  /// With the state, and whether it is the first.
  Event<std::shared_ptr<State>, bool> OnStateChange;

 private:
  Schema* stateRecord() override { return m_State.get(); }
  void RaiseStateChange(bool isFirstState) override { OnStateChange.Invoke(m_State, isFirstState); }

  const std::shared_ptr<State> m_State = std::make_shared<State>();
};

}  // namespace korvane::platform
