/*
 * Connects to the game server and carries out the steps that the party group and the match room
 * take alike. ConnectAsync sets up the room client and the session record, and has to come first,
 * since client() throws until then. ProcessEventsAsync and LeaveAsync are written once and reach
 * the group or the room through the member pointers of kGroup or kRoom. Joining, leaving and
 * disconnecting keep the ids in the session record in step, and those ids decide whether there is
 * something to reconnect to.
 */
#include "korvane/online/client/game_client.h"

#include "korvane/online/client/client_support.h"
#include "korvane/platform/async/tasks.h"
#include "korvane/platform/rooms/wire.h"

namespace korvane {

using namespace client_support;

namespace {

// The list is taken by value, so the coroutine keeps the rooms alive while it is suspended, even
// if the client lets go of them. Null entries are allowed.
Task<> CloseInTurn(std::vector<std::shared_ptr<RoomHandle>> rooms) {
  for (const auto& room : rooms) {
    if (room) co_await room->Leave(false);
  }
}

}  // namespace

const GameClient::Place<GameGroupState> GameClient::kGroup{
    .handle = &GameClient::m_GameGroup,
    .recordedId = &UserSessionData::groupId,
    .isStateReceived = &GameClient::m_IsGroupStateReceived,
    .attachHandlers = &GameClient::AttachGroupHandlers,
    .onStateChange = &GameClient::GameGroup_OnStateChange,
    .notInIt = "不在队伍内",
    .left = "队伍离开成功"};

const GameClient::Place<GameRoomState> GameClient::kRoom{
    .handle = &GameClient::m_GameRoom,
    .recordedId = &UserSessionData::roomId,
    .isStateReceived = &GameClient::m_IsRoomStateReceived,
    .attachHandlers = &GameClient::AttachRoomHandlers,
    .onStateChange = &GameClient::GameRoom_OnStateChange,
    .notInIt = "不在房间内",
    .left = "房间离开成功"};

// ConnectAsync makes a new RoomClient, so a size set earlier does not carry over and has to be set
// again after each connect.
void GameClient::setMaxMessageSize(int size) {
  if (m_Client) m_Client->maxMessageSize = size;
}

// An empty endpoint is refused before anything changes. If only the fetch fails, its response is
// returned but the client and token stay set, so FetchUserSessionDataAsync can be tried again by
// itself.
Task<Response> GameClient::ConnectAsync(std::string endPoint, std::string token) {
  if (endPoint.empty()) co_return Response::FromError("服务器不可用");
  m_EndPoint = std::move(endPoint);
  m_Token = std::move(token);
  m_Client = RoomClient(m_EndPoint);
  m_Headers["Authorization"] = "Bearer " + m_Token;

  const Response fetch = co_await FetchUserSessionDataAsync();
  co_return fetch.isSucceed() ? Response::FromSuccess("游戏服务器连接成功") : fetch;
}

Task<Response> GameClient::FetchUserSessionDataAsync() {
  // Keeps the client alive while the request is under way, as members are used after it.
  const auto self = shared_from_this();
  try {
    const ServerReply reply = ServerReply::Parse(
        co_await client().GetWithToken("getUserSessionData", m_Token, static_cast<int>(timeout)));
    if (!reply.isSuccess()) co_return Response::FromError(reply.msg);
    // The fields are read into a new object that is swapped in at the end, so a field that throws
    // leaves the old record whole. A successful reply without data keeps the earlier record and
    // uid.
    if (reply.data) {
      const auto session = std::make_shared<UserSessionData>();
      session->uid = TextAt(*reply.data, "uid");
      session->groupId = TextAt(*reply.data, "groupId");
      session->roomId = TextAt(*reply.data, "roomId");
      m_UserSessionData = session;
    }
    m_Uid = m_UserSessionData->uid;
    co_return Response::FromSuccess("UserSessionData获取成功");
  } catch (...) {
    co_return Failure("UserSessionData获取失败 " + Errors::BaseMessage());
  }
}

// The ids are noted before the rooms close. The closing is not awaited, and the handles are kept,
// so group() and room() still return the last ones.
void GameClient::Disconnect() {
  if (m_GameRoom) m_UserSessionData->roomId = m_GameRoom->roomId();
  if (m_GameGroup) m_UserSessionData->groupId = m_GameGroup->roomId();
  CloseInTurn({m_GameRoom, m_GameGroup}).IgnoreError();
}

bool GameClient::IsUp(const RoomHandle& room) {
  using enum RoomConnection::State;
  const RoomConnection::State state = room.connection()->state();
  return state == Open || state == Closing;
}

// The local `room` refers to the client's member and is no copy, so after each wait it shows what
// the client holds by then. If the join throws, nothing has been assigned and the earlier handle
// stays.
template <class State>
Task<> GameClient::ProcessEventsAsync(Task<std::shared_ptr<StatefulRoomHandle<State>>> join,
                                      Place<State> place) {
  const auto self = shared_from_this();
  auto& room = this->*place.handle;
  room = co_await JoinWithin(join, timeout);
  // Cleared before the handlers are attached, so that a flag left by an earlier room does not end
  // the wait below at once.
  this->*place.isStateReceived = false;
  (this->*place.attachHandlers)(*room);
  *m_UserSessionData.*place.recordedId = room->roomId();

  const bool hasState = co_await Tasks::WaitUntil(
      {this, [this, place] { return this->*place.isStateReceived; }}, kFirstStateSeconds);
  // Without a first state in time, listeners are told once with the state the room has. The handle
  // is tested again because a leave during the wait may have reset it to null.
  if (!hasState && room) (this->*place.onStateChange)(room->state(), false);
}

// The template's body is in this source file, so the other sources can link to it only through
// these instantiations.
template Task<> GameClient::ProcessEventsAsync(Task<std::shared_ptr<GameGroup>>, Place<GameGroupState>);
template Task<> GameClient::ProcessEventsAsync(Task<std::shared_ptr<GameRoom>>, Place<GameRoomState>);

// Here the handle is copied, which keeps the room alive during the wait and allows the comparison
// afterwards. If the leave fails or times out, the handle and the recorded id stay as they were,
// and the caller can try again.
template <class State>
Task<Response> GameClient::LeaveAsync(Place<State> place) {
  const auto self = shared_from_this();
  const auto room = this->*place.handle;
  if (!room) co_return Response::FromError(place.notInIt);
  try {
    co_await Tasks::Timeout(room->Leave(), timeout);
  } catch (...) {
    co_return BaseMessageFailure();
  }
  // A room that was joined in the meantime is not the one to forget.
  if (this->*place.handle == room) {
    (*m_UserSessionData.*place.recordedId).clear();
    this->*place.handle = nullptr;
  }
  co_return Response::FromSuccess(place.left);
}

Task<Response> GameClient::LeaveGroupAsync() { return LeaveAsync(kGroup); }
Task<Response> GameClient::LeaveRoomAsync() { return LeaveAsync(kRoom); }

// Callers that use this inside a try block turn the exception into a failed Response.
const RoomClient& GameClient::client() const {
  if (!m_Client) throw InvalidOperationException("The game client has not been connected.");
  return *m_Client;
}

void GameClient::WriteCreateOptions(RoomOptions& options, ProtobufParser& parser,
                                    const MessagePtr& gameCustomData,
                                    const MessagePtr& playerCustomData) const {
  options["uid"] = m_Uid;
  options["username"] = username;
  if (gameCustomData) options["gameCustomData"] = parser.EncodeToBase64(*gameCustomData);
  if (playerCustomData) options["playerCustomData"] = parser.EncodeToBase64(*playerCustomData);
}

std::shared_ptr<GamePlayer> GameClient::FindPlayer(const RoomStateBase& state, const std::string& uid) {
  return state.players.Find([&](const GamePlayer& player) { return player.uid == uid; });
}

}  // namespace korvane
