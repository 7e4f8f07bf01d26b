#pragma once

#include "korvane/online/protobuf/protobuf_parser.h"
#include "korvane/online/protobuf/response.h"
#include "korvane/platform/rooms/room_client.h"

namespace korvane {

/// Keeps the player in the lobby room, and carries protobuf messages to and from it. Hold it by
/// `shared_ptr`, or use `main`. It belongs to the main thread.
class LobbyClient : public std::enable_shared_from_this<LobbyClient> {
 public:
  static const std::shared_ptr<LobbyClient>& main();

  /// After the room has closed, tries to connect again until that succeeds or `Disconnect` is called.
  bool autoReconnect = false;
  /// Wall-clock seconds for taking the seat.
  float timeout = 5;
  /// Gives the "userInfo" header of a connect. When it gives null, the last one is sent again.
  Delegate<MessagePtr()> userInfoProvider;

  /// With null for a message of an unknown class.
  Event<MessagePtr> OnMessageReceived;
  Event<> OnConnected;
  Event<> OnDisconnected;

  bool isConnected() const { return m_IsConnected; }
  const std::string& endPoint() const { return m_EndPoint; }
  const std::shared_ptr<RoomHandle>& lobby() const { return m_Lobby; }

  /// An earlier room is not left: disconnect first. Fails only for an endpoint that is no address, and with
  /// an error out of `OnConnected`.
  Task<Response> ConnectAsync(std::string endPoint, std::string token);
  Task<Response> ReconnectAsync();
  void Disconnect();

  Task<Response> SendMessageAsync(MessagePtr msg);
  void SendMessage(MessagePtr msg) { SendMessageAsync(std::move(msg)); }

 private:
  Task<Response> JoinLobby(RoomClient client);
  Task<> LeaveLobby();
  void OnProtobufDataReceived(const ProtobufData& pbData);
  Task<> OnLeave(int code);
  void OnError(int code, const std::string& message);

  std::string m_EndPoint;
  std::string m_Token;
  RoomHeaders m_Headers;
  ProtobufParser m_ProtobufParser;
  std::shared_ptr<RoomHandle> m_Lobby;
  bool m_IsConnected = false;
  bool m_CanReconnect = false;
  /// Lets a connect attempt see that `Disconnect` was called while it ran.
  int m_Disconnects = 0;
};

}  // namespace korvane
