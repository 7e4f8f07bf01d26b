#include "korvane/online/client/client_support.h"
#include "korvane/online/client/game_client.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/core/random.h"

namespace korvane {

using namespace client_support;

namespace {

constexpr auto kNotInRoom = "不在房间内";

}  // namespace

std::shared_ptr<GamePlayer> GameClient::FindRoomPlayer(const std::string& targetUID) const {
  return m_GameRoom ? FindPlayer(*m_GameRoom->state(), targetUID) : nullptr;
}

Task<> GameClient::OnMatchmakingResponseReceived(SeatReservation response) {
  const auto self = shared_from_this();
  auto status = static_cast<MatchmakingStatus>(response.code);
  if (status == MatchmakingStatus::Succeed) {
    if (m_IsJoiningRoom) co_await Tasks::WaitUntil({this, [this] { return !m_IsJoiningRoom; }}, timeout);
    if (isInRoom()) co_return;
    m_IsJoiningRoom = true;
    ClearPreviousGameRoomEvents();
    try {
      co_await ProcessRoomEventsAsync(client().ConsumeSeatReservation<GameRoom>(response, m_Headers));
    } catch (...) {
      Log::Error("游戏房间连接失败 OnMatchmakingResponseReceived {}", Errors::FullText());
      status = MatchmakingStatus::Failed;
      response.error = Errors::BaseMessage();
    }
    m_IsJoiningRoom = false;
  }
  OnMatchmakingStatusChanged.Invoke(status, response.error);
}

Task<Response> GameClient::CreateRoomAsync(MessagePtr gameCustomData, MessagePtr playerCustomData,
                                           std::map<std::string, std::string> extraOptions) {
  WriteCreateOptions(m_RoomCreateOptions, m_RoomParser, gameCustomData, playerCustomData);
  for (const auto& [key, value] : extraOptions) m_RoomCreateOptions[key] = value;
  if (isInRoom()) co_return Response::FromError("已在房间中");
  ClearPreviousGameRoomEvents();
  try {
    co_await ProcessRoomEventsAsync(client().Create<GameRoom>("game_room", m_RoomCreateOptions, m_Headers));
    co_return Response::FromSuccess("房间创建成功");
  } catch (...) {
    if (!IsTimeout()) Log::Error("游戏房间创建失败 {}", Errors::FullText());
    co_return Failure("游戏房间创建失败");
  }
}

Task<Response> GameClient::JoinRoomById(std::string roomId) {
  ClearPreviousGameRoomEvents();
  try {
    co_await ProcessRoomEventsAsync(client().JoinById<GameRoom>(roomId, {}, m_Headers));
    co_return Response::FromSuccess("加入房间成功");
  } catch (...) {
    Log::Error("加入房间失败 {} {}", roomId, Errors::FullText());
    co_return Response::FromError("加入房间失败");
  }
}

Task<Response> GameClient::ReconnectToRoomAsync() {
  const auto self = shared_from_this();
  const std::string roomId = m_UserSessionData->roomId;
  if (roomId.empty()) co_return Response::FromError("房间ID错误");
  ClearPreviousGameRoomEvents();
  try {
    co_await Tasks::Delay(Random::Range(0, kReconnectPauseMilliseconds));
    co_await ProcessRoomEventsAsync(client().JoinById<GameRoom>(roomId, {}, m_Headers));
    co_return Response::FromSuccess("房间重连成功");
  } catch (...) {
    co_return Failure();
  }
}

Task<Response> GameClient::LeaveRoomAsync() {
  const auto self = shared_from_this();
  const auto room = m_GameRoom;
  if (!room) co_return Response::FromError(kNotInRoom);
  try {
    co_await Tasks::Timeout(room->Leave(), timeout);
  } catch (...) {
    co_return BaseMessageFailure();
  }
  // A room that was joined in the meantime is not the one to forget.
  if (m_GameRoom == room) {
    m_UserSessionData->roomId.clear();
    m_GameRoom = nullptr;
  }
  co_return Response::FromSuccess("房间离开成功");
}

Task<Response> GameClient::SendRoomMessageAsync(MessagePtr msg) {
  const auto self = shared_from_this();
  const auto room = m_GameRoom;
  if (!room) co_return Response::FromError(kNotInRoom);
  try {
    co_await Tasks::Timeout(room->Send(kProtobufDataType, Envelope(m_RoomParser, msg)), timeout);
    co_return Response::FromSuccess("发送成功");
  } catch (...) {
    co_return Failure();
  }
}

void GameClient::ClearPreviousGameRoomEvents() {
  if (!m_GameRoom) return;
  m_GameRoom->OnStateChange.Remove({this, &GameClient::GameRoom_OnStateChange});
  m_GameRoom->OnLeave.Remove({this, &GameClient::GameRoom_OnLeave});
  m_GameRoom->OnJoin.Remove({this, &GameClient::GameRoom_OnJoin});
  m_GameRoom->OnError.Remove({this, &GameClient::GameRoom_OnError});
}

Task<> GameClient::ProcessRoomEventsAsync(Task<std::shared_ptr<GameRoom>> join) {
  const auto self = shared_from_this();
  m_GameRoom = co_await JoinWithin(join, timeout);
  m_IsRoomStateReceived = false;
  m_GameRoom->OnStateChange.Add({this, &GameClient::GameRoom_OnStateChange});
  m_GameRoom->OnMessage<ProtobufData>(kProtobufDataType, {this, &GameClient::OnRoomProtobufDataReceived});
  m_GameRoom->OnLeave.Add({this, &GameClient::GameRoom_OnLeave});
  m_GameRoom->OnJoin.Add({this, &GameClient::GameRoom_OnJoin});
  m_GameRoom->OnError.Add({this, &GameClient::GameRoom_OnError});
  m_UserSessionData->roomId = m_GameRoom->roomId();

  const bool hasState =
      co_await Tasks::WaitUntil({this, [this] { return m_IsRoomStateReceived; }}, kFirstStateSeconds);
  if (!hasState && m_GameRoom) GameRoom_OnStateChange(m_GameRoom->state(), false);
}

void GameClient::GameRoom_OnStateChange(std::shared_ptr<GameRoomState> state, bool) {
  m_IsRoomStateReceived = true;
  OnRoomStateChanged.Invoke(std::move(state));
}

void GameClient::OnRoomProtobufDataReceived(const ProtobufData& pbData) {
  OnRoomMessageReceived.Invoke(m_RoomParser.DecodeFromProtobufData(pbData));
}

void GameClient::GameRoom_OnLeave(int code) {
  if (code != WebSocket::kNormalClosure && m_GameRoom) m_UserSessionData->roomId = m_GameRoom->roomId();
  OnLeaveRoom.Invoke(code);
}

void GameClient::GameRoom_OnJoin() {
  if (m_GameRoom) OnJoinRoom.Invoke();
}

void GameClient::GameRoom_OnError(int code, const std::string& message) {
  Log::Error("游戏房间错误 {} {}", code, message);
  if (m_GameRoom) m_UserSessionData->roomId = m_GameRoom->roomId();
}

}  // namespace korvane
