#include "korvane/online/client/client_support.h"
#include "korvane/online/client/game_client.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/core/random.h"

namespace korvane {

using namespace client_support;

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
      co_await ProcessEventsAsync(client().ConsumeSeatReservation<GameRoom>(response, m_Headers), kRoom);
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
    co_await ProcessEventsAsync(client().Create<GameRoom>("game_room", m_RoomCreateOptions, m_Headers),
                                kRoom);
    co_return Response::FromSuccess("房间创建成功");
  } catch (...) {
    if (!IsTimeout()) Log::Error("游戏房间创建失败 {}", Errors::FullText());
    co_return Failure("游戏房间创建失败");
  }
}

Task<Response> GameClient::JoinRoomById(std::string roomId) {
  ClearPreviousGameRoomEvents();
  try {
    co_await ProcessEventsAsync(client().JoinById<GameRoom>(roomId, {}, m_Headers), kRoom);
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
    co_await ProcessEventsAsync(client().JoinById<GameRoom>(roomId, {}, m_Headers), kRoom);
    co_return Response::FromSuccess("房间重连成功");
  } catch (...) {
    co_return Failure();
  }
}

Task<Response> GameClient::SendRoomMessageAsync(MessagePtr msg) {
  const auto self = shared_from_this();
  const auto room = m_GameRoom;
  if (!room) co_return Response::FromError(kRoom.notInIt);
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

void GameClient::AttachRoomHandlers(GameRoom& room) {
  room.OnStateChange.Add({this, &GameClient::GameRoom_OnStateChange});
  room.OnMessage<ProtobufData>(kProtobufDataType, {this, &GameClient::OnRoomProtobufDataReceived});
  room.OnLeave.Add({this, &GameClient::GameRoom_OnLeave});
  room.OnJoin.Add({this, &GameClient::GameRoom_OnJoin});
  room.OnError.Add({this, &GameClient::GameRoom_OnError});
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
