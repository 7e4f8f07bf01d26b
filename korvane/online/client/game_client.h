#pragma once

#include "korvane/online/protobuf/protobuf_parser.h"
#include "korvane/online/protobuf/response.h"
#include "korvane/platform/rooms/room_client.h"

namespace korvane {

using GameGroup = StatefulRoomHandle<GameGroupState>;
using GameRoom = StatefulRoomHandle<GameRoomState>;

/// The client of the game server: at most one party group and one match room. Hold it by `shared_ptr`, set
/// `username`, and call `ConnectAsync`. It belongs to the main thread.
///
/// Operations tell their outcome in a `Response`, and fail only where that is said. Creating and joining are
/// bounded by `timeout` on the wall clock, and a room that is joined after that is left at once. Sending and
/// leaving are bounded by `timeout` in scaled frame time. A create or a join ends when the room's first state
/// has come, or 3 seconds of scaled frame time later without it.
class GameClient : public std::enable_shared_from_this<GameClient> {
 public:
  enum class MatchmakingStatus { Failed, Succeed, Started, AlreadyInGame };

  std::string username;
  /// In seconds.
  float timeout = 10;

  // The connection.

  const std::string& endPoint() const { return m_EndPoint; }
  const std::string& uid() const { return m_Uid; }
  /// Never null. A fetch may replace it.
  const std::shared_ptr<UserSessionData>& userSessionData() const { return m_UserSessionData; }
  /// 0, and not settable, before the first connect.
  int maxMessageSize() const { return m_Client ? m_Client->maxMessageSize : 0; }
  void setMaxMessageSize(int size);

  /// Fails with `FormatException` for an endpoint that is no address.
  Task<Response> ConnectAsync(std::string endPoint, std::string token);
  Task<Response> FetchUserSessionDataAsync();
  /// Closes the match room and then the group, keeping the seats, and records both as the ones to return to.
  void Disconnect();

  // The party group.

  /// With the close code. Any but 1000 records the group as the one to return to.
  Event<int> OnLeaveGroup;
  /// With null for a message of an unknown class.
  Event<MessagePtr> OnGroupMessageReceived;
  Event<std::shared_ptr<GameGroupState>> OnGroupStateChanged;
  /// With the error text. `Succeed` comes once the match room has been joined.
  Event<MatchmakingStatus, const std::string&> OnMatchmakingStatusChanged;

  /// The current group, or the last one until it has been left through `LeaveGroupAsync`.
  const std::shared_ptr<GameGroup>& group() const { return m_GameGroup; }
  /// From the join until the connection has closed, also while a leave is under way.
  bool isInGroup() const { return m_GameGroup && IsUp(*m_GameGroup); }
  bool isGroupOwner() const { return m_GameGroup && m_GameGroup->state()->owner == m_Uid; }
  bool needReconnectToGroup() const { return !m_UserSessionData->groupId.empty(); }
  std::shared_ptr<GamePlayer> selfGroupPlayer() const { return FindGroupPlayer(m_Uid); }
  std::shared_ptr<GamePlayer> FindGroupPlayer(const std::string& targetUID) const;

  /// `maxPlayers` is kept within 1 to 8. Custom data that is left out is that of the last create. Fails when
  /// it cannot be encoded.
  Task<Response> CreateGroupAsync(int maxPlayers = 8, MessagePtr gameCustomData = {},
                                  MessagePtr playerCustomData = {});
  Task<Response> JoinGroupAsync(std::string groupId, MessagePtr playerCustomData = {},
                                RoomOptions extraOptions = {});
  Task<Response> ReconnectToGroupAsync(MessagePtr playerCustomData = {}, RoomOptions extraOptions = {});
  Task<Response> LeaveGroupAsync();

  // For any member. Those that take a message fail when it cannot be encoded.
  Task<Response> SendGroupMessageAsync(MessagePtr msg);
  Task<Response> SyncGroupPlayerCustomDataAsync(MessagePtr playerCustomData);
  void ChangeGroupPlayerStatus(int playerStatus);

  // For the owner. A target is a player's uid.
  Task<Response> ChangeGroupOwnerAsync(std::optional<std::string> target);
  Task<Response> SyncGameCustomDataAsync(MessagePtr gameCustomData);
  Task<Response> DismissGroupAsync();
  Task<Response> KickPlayerAsync(std::optional<std::string> target);
  Task<Response> StartMatchmakingAsync();
  Task<Response> CancelMatchmakingAsync();
  Task<Response> StartGameAsync();
  Task<Response> AddAIAsync(int level);

  // The match room. Its members mean what the group's do.

  Event<int> OnLeaveRoom;
  Event<> OnJoinRoom;
  Event<MessagePtr> OnRoomMessageReceived;
  Event<std::shared_ptr<GameRoomState>> OnRoomStateChanged;

  const std::shared_ptr<GameRoom>& room() const { return m_GameRoom; }
  bool isInRoom() const { return m_GameRoom && IsUp(*m_GameRoom); }
  bool needReconnectToRoom() const { return !m_UserSessionData->roomId.empty(); }
  std::shared_ptr<GamePlayer> selfRoomPlayer() const { return FindRoomPlayer(m_Uid); }
  /// Judges are not searched.
  std::shared_ptr<GamePlayer> FindRoomPlayer(const std::string& targetUID) const;

  /// Options of earlier creates are sent again. Fails when the custom data cannot be encoded.
  Task<Response> CreateRoomAsync(MessagePtr gameCustomData = {}, MessagePtr playerCustomData = {},
                                 std::map<std::string, std::string> extraOptions = {});
  /// A room that is still open is not left, and its messages still arrive.
  Task<Response> JoinRoomById(std::string roomId);
  /// Begins with a random pause of under a second.
  Task<Response> ReconnectToRoomAsync();
  Task<Response> LeaveRoomAsync();
  Task<Response> SendRoomMessageAsync(MessagePtr msg);

 private:
  static constexpr double kFirstStateSeconds = 3;

  /// A room whose leave has not yet closed it still delivers messages, and so still counts.
  static bool IsUp(const RoomHandle& room);
  const RoomClient& client() const;
  void WriteCreateOptions(RoomOptions& options, ProtobufParser& parser, const MessagePtr& gameCustomData,
                          const MessagePtr& playerCustomData) const;
  static std::shared_ptr<GamePlayer> FindPlayer(const RoomStateBase& state, const std::string& uid);

  /// What the group and the match room each have, for the steps that the two take alike.
  template <class State>
  struct Place {
    std::shared_ptr<StatefulRoomHandle<State>> GameClient::* handle;
    std::string UserSessionData::* recordedId;
    bool GameClient::* isStateReceived;
    void (GameClient::*attachHandlers)(StatefulRoomHandle<State>& room);
    void (GameClient::*onStateChange)(std::shared_ptr<State> state, bool isFirstState);
    const char* notInIt;
    const char* left;
  };
  static const Place<GameGroupState> kGroup;
  static const Place<GameRoomState> kRoom;

  /// Awaits the join, attaches the handlers, and waits for the first state.
  template <class State>
  Task<> ProcessEventsAsync(Task<std::shared_ptr<StatefulRoomHandle<State>>> join, Place<State> place);
  template <class State>
  Task<Response> LeaveAsync(Place<State> place);

  void AttachGroupHandlers(GameGroup& group);
  Task<Response> InternalSendGroupMessageAsync(std::string type, RoomPayload msg);
  Task<Response> SendAsOwner(std::string type, RoomPayload msg = {});
  void GameGroup_OnStateChange(std::shared_ptr<GameGroupState> state, bool isFirstState);
  void GameGroup_OnLeave(int code);
  void OnGroupProtobufDataReceived(const ProtobufData& pbData);

  Task<> OnMatchmakingResponseReceived(SeatReservation response);
  void AttachRoomHandlers(GameRoom& room);
  void ClearPreviousGameRoomEvents();
  void GameRoom_OnStateChange(std::shared_ptr<GameRoomState> state, bool isFirstState);
  void OnRoomProtobufDataReceived(const ProtobufData& pbData);
  void GameRoom_OnLeave(int code);
  void GameRoom_OnJoin();
  void GameRoom_OnError(int code, const std::string& message);

  std::optional<RoomClient> m_Client;
  std::string m_EndPoint;
  std::string m_Token;
  std::string m_Uid;
  RoomHeaders m_Headers;
  std::shared_ptr<UserSessionData> m_UserSessionData = std::make_shared<UserSessionData>();

  std::shared_ptr<GameGroup> m_GameGroup;
  ProtobufParser m_GroupParser;
  RoomOptions m_GroupCreateOptions;
  bool m_IsGroupStateReceived = false;

  std::shared_ptr<GameRoom> m_GameRoom;
  ProtobufParser m_RoomParser;
  RoomOptions m_RoomCreateOptions;
  bool m_IsRoomStateReceived = false;
  bool m_IsJoiningRoom = false;
};

}  // namespace korvane
