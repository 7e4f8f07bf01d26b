#pragma once

#include "korvane/online/protobuf/protobuf_parser.h"
#include "korvane/online/protobuf/response.h"
#include "korvane/online/protobuf/task_extensions.h"
#include "korvane/platform/rooms/room_handle.h"

// What the sources of the two clients share.

namespace korvane::client_support {

/// The room message type of every protobuf envelope.
inline constexpr auto kProtobufDataType = "data";
/// A pause before a reconnect is shorter than this, and random, so that players do not all return at once.
inline constexpr int kReconnectPauseMilliseconds = 1000;

// These three are about the error being handled.

inline bool IsTimeout() { return Errors::Is<TimeoutException>(std::current_exception()); }

inline Response BaseMessageFailure() { return Response::FromError(Errors::BaseMessage()); }

/// A time-out gets a text for the player, and any other error `text`.
inline Response Failure(std::string text = Errors::BaseMessage()) {
  return Response::FromError(IsTimeout() ? "连接超时提示" : std::move(text));
}

/// The joined room, or a `TimeoutException` after `seconds` by the wall clock. A room that is joined after
/// that is left with consent as soon as it arrives: only a leave frees the seat, and the server would
/// otherwise keep the player seated in a room that nobody holds.
template <class Room>
Task<> LeaveOnceJoined(Task<std::shared_ptr<Room>> join) {
  const auto room = co_await join;
  co_await room->Leave();
}

template <class Room>
Task<std::shared_ptr<Room>> JoinWithin(Task<std::shared_ptr<Room>> join, double seconds) {
  try {
    co_return co_await TaskExtensions::Timeout(join, seconds);
  } catch (...) {
    // A coroutine of its own, since a continuation of the join that held the join would keep both alive
    // for good if the join never ended.
    if (!join.isDone()) LeaveOnceJoined(join).IgnoreError();
    throw;
  }
}

inline const ProtoCodec::IMessage& Required(const MessagePtr& message) {
  if (!message) throw ArgumentException("There is no message to encode.");
  return *message;
}

inline std::shared_ptr<Schema> Envelope(ProtobufParser& parser, const MessagePtr& message) {
  return std::make_shared<ProtobufData>(parser.EncodeToProtobufData(Required(message)));
}

}  // namespace korvane::client_support
