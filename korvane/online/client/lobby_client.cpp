#include "korvane/online/client/lobby_client.h"

#include "korvane/online/client/client_support.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/core/random.h"
#include "korvane/platform/rooms/wire.h"

namespace korvane {

using namespace client_support;

namespace {

constexpr int kRequestSeconds = 5;
constexpr double kLeaveSeconds = 3;

SeatReservation SeatOf(const ServerReply& reply, const std::string& text) {
  try {
    return SeatReservation::Read(reply.data.value_or(nullptr));
  } catch (const FormatException&) {
    throw FormatException("房间座位获取失败 " + CutServerText(text));
  }
}

}  // namespace

const std::shared_ptr<LobbyClient>& LobbyClient::main() {
  static const auto s_Main = std::make_shared<LobbyClient>();
  return s_Main;
}

Task<Response> LobbyClient::ConnectAsync(std::string endPoint, std::string token) {
  if (endPoint.empty()) co_return Response::FromError("服务器不可用");
  const auto self = shared_from_this();
  m_CanReconnect = m_IsConnected = false;
  m_EndPoint = std::move(endPoint);
  m_Token = std::move(token);
  const RoomClient client(m_EndPoint);
  m_Headers["Authorization"] = "Bearer " + m_Token;

  const int disconnects = m_Disconnects;
  const Response response = co_await JoinLobby(client);
  if (m_Disconnects == disconnects) m_CanReconnect = true;
  if (response.isSucceed()) OnConnected.Invoke();
  co_return response;
}

Task<Response> LobbyClient::JoinLobby(RoomClient client) {
  const auto self = shared_from_this();
  try {
    if (const MessagePtr userInfo = userInfoProvider ? userInfoProvider() : nullptr)
      m_Headers["userInfo"] = m_ProtobufParser.EncodeToBase64(*userInfo);
    const std::string text = co_await client.Get("connect", m_Headers, kRequestSeconds);
    const ServerReply reply = ServerReply::Parse(text);
    if (!reply.isSuccess()) co_return Response::FromError(reply.msg);

    m_Lobby = co_await JoinWithin(client.ConsumeSeatReservation<RoomHandle>(SeatOf(reply, text), m_Headers),
                                  timeout);
    m_Lobby->OnMessage<ProtobufData>(kProtobufDataType, {this, &LobbyClient::OnProtobufDataReceived});
    m_Lobby->OnLeave.Add({this, &LobbyClient::OnLeave});
    m_Lobby->OnError.Add({this, &LobbyClient::OnError});
    m_IsConnected = true;
    co_return Response::FromSuccess("大厅服务器连接成功");
  } catch (...) {
    co_return Failure();
  }
}

Task<Response> LobbyClient::ReconnectAsync() {
  if (m_IsConnected) co_return Response::FromSuccess("无需重连");
  co_return co_await ConnectAsync(m_EndPoint, m_Token);
}

void LobbyClient::Disconnect() {
  m_CanReconnect = false;
  ++m_Disconnects;
  if (m_Lobby) LeaveLobby().IgnoreError();
}

Task<> LobbyClient::LeaveLobby() {
  const auto self = shared_from_this();
  const auto lobby = m_Lobby;
  co_await Tasks::Timeout(lobby->Leave(), kLeaveSeconds);
  if (m_Lobby == lobby) m_Lobby = nullptr;
}

Task<Response> LobbyClient::SendMessageAsync(MessagePtr msg) {
  const auto lobby = m_Lobby;
  if (!lobby) co_return Response::FromError("未连接至大厅服务器");
  try {
    co_await lobby->Send(kProtobufDataType, Envelope(m_ProtobufParser, msg));
    co_return Response::FromSuccess("发送成功");
  } catch (...) {
    co_return BaseMessageFailure();
  }
}

void LobbyClient::OnProtobufDataReceived(const ProtobufData& pbData) {
  OnMessageReceived.Invoke(m_ProtobufParser.DecodeFromProtobufData(pbData));
}

Task<> LobbyClient::OnLeave(int code) {
  const auto self = shared_from_this();
  if (code == WebSocket::kNormalClosure) {
    Log::Info("The lobby's connection closed with the code {}.", code);
  } else {
    Log::Warning("The lobby's connection closed with the code {}.", code);
  }
  m_IsConnected = false;
  OnDisconnected.Invoke();
  while (m_CanReconnect && autoReconnect) {
    if ((co_await ReconnectAsync()).isSucceed()) break;
    co_await Tasks::Delay(Random::Range(0, kReconnectPauseMilliseconds));
  }
}

void LobbyClient::OnError(int code, const std::string& message) {
  Log::Error("大厅房间错误 {} {}", code, message);
}

}  // namespace korvane
