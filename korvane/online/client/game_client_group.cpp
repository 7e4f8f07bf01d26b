/*
 * Creates and joins the party group, sends its requests and passes on what arrives from it.
 * Creating and joining go through ProcessEventsAsync, which stores the handle and has
 * AttachGroupHandlers connect the callbacks. Requests leave through InternalSendGroupMessageAsync,
 * and those for the owner are checked against the group's state first. The callbacks keep the
 * session record and the first-state flag up to date before they raise the public events.
 */
#include <algorithm>

#include "korvane/online/client/client_support.h"
#include "korvane/online/client/game_client.h"
#include "korvane/platform/core/log.h"

namespace korvane {

using namespace client_support;

namespace {

constexpr int kMaxGroupPlayers = 8;
constexpr auto kAlreadyInGroup = "已在队伍中";
constexpr auto kOwnerOnly = "只有队长可以操作";

// A missing target becomes an empty payload, which is not the same as a payload that holds an
// empty string.
RoomPayload TargetPayload(std::optional<std::string> target) {
  return target ? RoomPayload(std::move(*target)) : RoomPayload();
}

}  // namespace

std::shared_ptr<GamePlayer> GameClient::FindGroupPlayer(const std::string& targetUID) const {
  return m_GameGroup ? FindPlayer(*m_GameGroup->state(), targetUID) : nullptr;
}

Task<Response> GameClient::CreateGroupAsync(int maxPlayers, MessagePtr gameCustomData,
                                            MessagePtr playerCustomData) {
  // Asking for 12 players gives 8, and asking for 0 gives 1.
  m_GroupCreateOptions["maxPlayers"] = std::clamp(maxPlayers, 1, kMaxGroupPlayers);
  // Runs before the membership check and outside the try block. A create that is refused has
  // therefore already updated the options kept for the next one, and a message that cannot be
  // encoded throws to the awaiting caller.
  WriteCreateOptions(m_GroupCreateOptions, m_GroupParser, gameCustomData, playerCustomData);
  if (isInGroup()) co_return Response::FromError(kAlreadyInGroup);
  try {
    co_await ProcessEventsAsync(client().Create<GameGroup>("game_group", m_GroupCreateOptions, m_Headers),
                                kGroup);
    co_return Response::FromSuccess("队伍创建成功");
  } catch (...) {
    // A time-out is not logged. Both calls look at the exception being handled, so they have to
    // stay inside this handler.
    if (!IsTimeout()) Log::Error("队伍创建失败 {}", Errors::FullText());
    co_return Failure();
  }
}

Task<Response> GameClient::JoinGroupAsync(std::string groupId, MessagePtr playerCustomData,
                                          RoomOptions extraOptions) {
  if (isInGroup()) co_return Response::FromError(kAlreadyInGroup);
  try {
    // Built afresh for each join, unlike the options of a create, so nothing is carried over from
    // an earlier one. Encoding happens inside the try block here, and its failure becomes a
    // Response.
    RoomOptions options{{"username", username}};
    if (playerCustomData) options["playerCustomData"] = m_GroupParser.EncodeToBase64(*playerCustomData);
    // Applied last, so a caller's "username" or "playerCustomData" replaces the one set above.
    for (const auto& [key, value] : extraOptions) options[key] = value;
    co_await ProcessEventsAsync(client().JoinById<GameGroup>(groupId, options, m_Headers), kGroup);
    co_return Response::FromSuccess("队伍加入成功");
  } catch (...) {
    co_return Failure();
  }
}

Task<Response> GameClient::ReconnectToGroupAsync(MessagePtr playerCustomData, RoomOptions extraOptions) {
  if (!needReconnectToGroup()) co_return Response::FromError("队伍ID错误");
  // The id is passed by value, so the join keeps its own copy while the session record changes.
  co_return co_await JoinGroupAsync(m_UserSessionData->groupId, playerCustomData, extraOptions);
}

// The envelope is built before the send begins and so outside its try block: a null message throws
// ArgumentException to the awaiting caller, even when there is no group.
Task<Response> GameClient::SendGroupMessageAsync(MessagePtr msg) {
  co_return co_await InternalSendGroupMessageAsync(kProtobufDataType, Envelope(m_GroupParser, msg));
}

Task<Response> GameClient::SyncGroupPlayerCustomDataAsync(MessagePtr playerCustomData) {
  co_return co_await InternalSendGroupMessageAsync("syncPlayerCustomData",
                                                   m_GroupParser.EncodeToBase64(Required(playerCustomData)));
}

// The task is dropped, so the caller does not learn of a failure, nor that there was no group to
// send to.
void GameClient::ChangeGroupPlayerStatus(int playerStatus) {
  InternalSendGroupMessageAsync("changePlayerStatus", playerStatus);
}

Task<Response> GameClient::ChangeGroupOwnerAsync(std::optional<std::string> target) {
  return SendAsOwner("changeOwner", TargetPayload(std::move(target)));
}

// Ownership is checked here and not left to SendAsOwner, because the argument would be encoded
// before that call. This way a player who is not the owner gets a Response even with a null
// message.
Task<Response> GameClient::SyncGameCustomDataAsync(MessagePtr gameCustomData) {
  if (!isGroupOwner()) co_return Response::FromError(kOwnerOnly);
  co_return co_await InternalSendGroupMessageAsync("syncGameCustomData",
                                                   m_GroupParser.EncodeToBase64(Required(gameCustomData)));
}

Task<Response> GameClient::KickPlayerAsync(std::optional<std::string> target) {
  return SendAsOwner("kickPlayer", TargetPayload(std::move(target)));
}

Task<Response> GameClient::DismissGroupAsync() { return SendAsOwner("dismiss"); }
Task<Response> GameClient::StartMatchmakingAsync() { return SendAsOwner("startMatchmaking"); }
Task<Response> GameClient::CancelMatchmakingAsync() { return SendAsOwner("cancelMatchmaking"); }
Task<Response> GameClient::StartGameAsync() { return SendAsOwner("startGame"); }
Task<Response> GameClient::AddAIAsync(int level) { return SendAsOwner("addAI", level); }

// Without a group nobody is the owner, so the answer is then the owner-only text and not the one
// for being outside a group.
Task<Response> GameClient::SendAsOwner(std::string type, RoomPayload msg) {
  if (!isGroupOwner()) co_return Response::FromError(kOwnerOnly);
  co_return co_await InternalSendGroupMessageAsync(std::move(type), std::move(msg));
}

// The type and the payload are taken by value and moved into the send, so callers may pass
// temporaries.
Task<Response> GameClient::InternalSendGroupMessageAsync(std::string type, RoomPayload msg) {
  const auto self = shared_from_this();
  if (!m_GameGroup) co_return Response::FromError(kGroup.notInIt);
  try {
    co_await Tasks::Timeout(m_GameGroup->Send(std::move(type), std::move(msg)), timeout);
    co_return Response::FromSuccess("发送成功");
  } catch (...) {
    // A time-out is reported with the error's own text here, not with the player's text that
    // Failure would choose.
    co_return BaseMessageFailure();
  }
}

// The message type decides what a payload is read as: "data" as a protobuf envelope and
// "matchmaking" as a seat reservation. Each room has its own handlers, so this is run for every
// newly joined group.
void GameClient::AttachGroupHandlers(GameGroup& group) {
  group.OnStateChange.Add({this, &GameClient::GameGroup_OnStateChange});
  group.OnMessage<ProtobufData>(kProtobufDataType, {this, &GameClient::OnGroupProtobufDataReceived});
  group.OnMessage<SeatReservation>("matchmaking", {this, &GameClient::OnMatchmakingResponseReceived});
  group.OnLeave.Add({this, &GameClient::GameGroup_OnLeave});
}

void GameClient::GameGroup_OnStateChange(std::shared_ptr<GameGroupState> state, bool) {
  // Ends the wait in ProcessEventsAsync. It is set before the event, so listeners already run with
  // the flag up.
  m_IsGroupStateReceived = true;
  OnGroupStateChanged.Invoke(std::move(state));
}

void GameClient::GameGroup_OnLeave(int code) {
  // Code 1000 leaves the recorded id alone, while a dropped connection, such as 1006, records the
  // group. This comes before the event, so a listener can call ReconnectToGroupAsync straight
  // away. The handle may already be null after LeaveGroupAsync.
  if (code != WebSocket::kNormalClosure && m_GameGroup) m_UserSessionData->groupId = m_GameGroup->roomId();
  OnLeaveGroup.Invoke(code);
}

void GameClient::OnGroupProtobufDataReceived(const ProtobufData& pbData) {
  OnGroupMessageReceived.Invoke(m_GroupParser.DecodeFromProtobufData(pbData));
}

}  // namespace korvane
