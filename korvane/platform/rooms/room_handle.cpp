#include "korvane/platform/rooms/room_handle.h"

#include "korvane/platform/async/tasks.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/net/http.h"
#include "korvane/platform/rooms/wire.h"

namespace korvane::platform {
namespace {

using Json = nlohmann::json;
using enum RoomConnection::State;

/// What one frame handles of a room's messages at most, in order. The rest waits for later frames.
constexpr int kMostMessagesPerFrame = 1000;
constexpr std::size_t kMostBytesPerFrame = 1 << 20;
/// The kinds of messages that nothing handles that are named in the log, each once.
constexpr std::size_t kMostUnhandledTypes = 64;

Task<> SendFrame(std::shared_ptr<WebSocket> socket, Json frame) {
  return Tasks::RunOnWorker([socket, frame = std::move(frame)] { socket->Send(Json::to_msgpack(frame)); });
}

Task<> AskToLeave(std::shared_ptr<WebSocket> socket) {
  try {
    co_await SendFrame(socket, Json::array({"leave"}));
  } catch (...) {
    socket->Close();  // A connection that cannot carry the request is no use either.
  }
}

}  // namespace

Task<> RoomHandle::Send(std::string type, RoomPayload payload) {
  Json frame = Json::array({"message", std::move(type)});
  if (const auto text = std::get_if<std::string>(&payload)) frame.push_back(std::move(*text));
  if (const auto number = std::get_if<std::int32_t>(&payload)) frame.push_back(*number);
  if (const auto record = std::get_if<std::shared_ptr<Schema>>(&payload); record && *record)
    frame.push_back(SchemaCodec::Encode(**record));
  return SendFrame(m_Socket, std::move(frame));
}

Task<> RoomHandle::Leave(bool consented) {
  if (m_Connection->m_State == Closed) return m_Closed.task();
  m_Connection->m_State = Closing;
  if (consented) {
    AskToLeave(m_Socket);
  } else {
    Tasks::RunOnWorker([socket = m_Socket] { socket->Close(); });
  }
  return m_Closed.task();
}

void RoomHandle::Guard(const std::function<void()>& raise) { Log::Guard(raise); }

Task<> RoomHandle::Connect(SeatReservation seat, WebSocketRequest request) {
  m_Seat = std::move(seat);
  m_Socket = std::make_shared<WebSocket>(std::move(request));
  Loop::Schedule(FramePhase::Input, [self = shared_from_this()] { return self->Deliver(); });
  return m_Joined.task();
}

bool RoomHandle::Deliver() {
  if (std::exchange(m_IsJoinUnannounced, false)) Guard([this] { OnJoin.Invoke(); });
  if (m_Arrivals.messages.empty()) m_Arrivals = m_Socket->TakeArrivals();
  std::size_t bytes = 0;
  for (int count = 0; !m_Arrivals.messages.empty(); ++count) {
    // The rest waits for the next frame, and meanwhile counts towards what the connection lets pile up.
    if (count == kMostMessagesPerFrame || bytes >= kMostBytesPerFrame) return false;
    const Bytes message = std::move(m_Arrivals.messages.front());
    m_Arrivals.messages.pop_front();
    bytes += message.size();
    // A room that has refused the player only closes.
    if (m_IsRefused) continue;
    try {
      Dispatch(ParseFrame(message));
    } catch (...) {
      Report(kBadFrame, Errors::Message());
    }
    // Whoever awaited the join has the rest of this frame to attach handlers.
    if (m_IsJoinUnannounced) return false;
  }
  if (m_Arrivals.closure) Finish(*m_Arrivals.closure);
  return m_Arrivals.closure.has_value();
}

void RoomHandle::Dispatch(const Json& frame) {
  const Json& kind = frame[0];
  if (kind == "error") return Report(ReadInt32(frame.at(1)), CutServerText(frame.at(2).get<std::string>()));
  if (m_Connection->m_State == Connecting) {
    if (kind != "joined") throw FormatException("The server did not begin by admitting the player.");
    m_Connection->m_State = Open;
    m_IsJoinUnannounced = true;
    return m_Joined.SetResult();
  }
  if (kind == "state" || kind == "patch") return UpdateState(frame.at(1), kind == "state");
  if (kind != "message") throw FormatException("The kind of frame is unknown.");

  const auto type = frame.at(1).get<std::string>();
  const auto entry = m_MessageHandlers.find(type);
  if (entry == m_MessageHandlers.end()) return NoteUnhandled(type);
  // A copy, since a handler may replace itself.
  const auto handler = entry->second;
  handler(frame.size() > 2 ? frame[2] : Json());
}

void RoomHandle::NoteUnhandled(const std::string& type) {
  if (m_UnhandledTypes.size() > kMostUnhandledTypes) return;
  const auto [named, isNew] = m_UnhandledTypes.insert(CutServerText(type));
  if (!isNew) return;
  if (m_UnhandledTypes.size() > kMostUnhandledTypes)
    return Log::Warning("Room {} has more kinds of messages that nothing handles, which are not named.",
                        roomId());
  Log::Warning("Nothing handles the room message \"{}\".", *named);
}

void RoomHandle::UpdateState(const Json& change, bool isWhole) {
  Schema* state = stateRecord();
  if (!state || (!isWhole && m_AwaitsWholeState)) return;
  try {
    isWhole ? SchemaCodec::Decode(change, *state) : SchemaCodec::ApplyPatch(change, *state);
  } catch (...) {
    // Later patches count on this one, and would land in the wrong places. The server is asked once for
    // each state that has applied, so that one whose states never fit is not asked forever.
    m_AwaitsWholeState = true;
    if (!std::exchange(m_HasAskedForState, true)) SendFrame(m_Socket, Json::array({"resync"})).IgnoreError();
    throw;
  }
  m_AwaitsWholeState = m_HasAskedForState = false;
  Guard([this] { RaiseStateChange(!std::exchange(m_HasHadState, true)); });
}

void RoomHandle::Report(int code, const std::string& message) {
  if (m_Connection->m_State == Connecting) {
    m_Connection->m_State = Closing;
    m_IsRefused = true;
    m_Socket->Close();
    return m_Joined.SetError(std::make_exception_ptr(IOException(message)));
  }
  Log::Warning("Room {} has the error {}: {}", roomId(), code, message);
  Guard([&] { OnError.Invoke(code, message); });
}

void RoomHandle::Finish(const WebSocket::Closure& closure) {
  m_Connection->m_State = Closed;
  m_Connection->m_LastCloseError = closure.error;
  m_Joined.SetError(std::make_exception_ptr(
      IOException(closure.error.empty() ? "The server closed the connection." : closure.error)));
  Guard([&] { OnLeave.Invoke(closure.code); });
  m_Closed.SetResult();
}

}  // namespace korvane::platform
