// The game client, the lobby client, their rooms, the network services and the word filter.

#include "korvane/online/client/game_client.h"
#include "korvane/online/client/lobby_client.h"
#include "korvane/online/services/lan_server_discovery.h"
#include "korvane/online/services/network_date_time_offset.h"
#include "korvane/online/services/network_state_checker.h"
#include "korvane/online/services/tencent_cls_log_listener.h"
#include "korvane/online/wordfilter/words_filter_util.h"
#include "korvane/scripthost/bindings/callbacks.h"

namespace korvane {
namespace {

using Options = std::optional<std::map<std::string, std::any>>;

// Unpacks a boxed script value into the type that a room option can hold. The pointer form of
// any_cast yields null on a mismatch and matches exact types only, so each accepted type needs its
// own line: 5 is taken as a 32-bit integer and 5L as a 64-bit one, but a short would reach the
// exception.
RoomOption ToOption(const std::any& value) {
  // An empty value is no error; it gives a default-constructed option.
  if (!value.has_value()) return {};
  if (const auto* flag = std::any_cast<bool>(&value)) return *flag;
  if (const auto* number = std::any_cast<std::int32_t>(&value)) return *number;
  if (const auto* number = std::any_cast<std::int64_t>(&value)) return *number;
  // Widened to double, which keeps the float's own value: 0.1f becomes about 0.1000000015, not
  // 0.1.
  if (const auto* number = std::any_cast<float>(&value)) return double{*number};
  if (const auto* number = std::any_cast<double>(&value)) return *number;
  if (const auto* text = std::any_cast<std::string>(&value)) return *text;
  throw ArgumentException("An option is a text, a number or a boolean.");
}

// A missing dictionary and an empty one give the same empty options. A single value of an
// unsupported type throws, and then none of the options are used.
RoomOptions ToOptions(const Options& given) {
  RoomOptions options;
  if (!given) return options;
  for (const auto& [key, value] : *given) options[key] = ToOption(value);
  return options;
}

// Binds a room type with its typed state; what does not depend on that type comes from the
// RoomHandle base. The word template before Event is required because the binding's type depends
// on Room, and without it the compiler would read the angle bracket as a comparison.
template <class Room>
void BindRoom(ScriptApi& api, const char* name) {
  api.Class<Room, RoomHandle>(name)
      .Property("state", &Room::state)
      .template Event<"StateChangeHandler<>">("OnStateChange", &Room::OnStateChange);
}

// Binds the connection, then the common handle, then the two kinds of room built on it.
void BindRooms(ScriptApi& api) {
  api.Class<RoomConnection>()
      .Property("isOpen", &RoomConnection::isOpen)
      .Property("state", &RoomConnection::state)
      .Property("lastCloseError", &RoomConnection::lastCloseError);
  // A nested enum, so its script name is given in full with the outer class in front.
  api.Enum<RoomConnection::State>("RoomConnection.State");
  // The default matters: a plain Leave() gives up the seat. A script that means to come back has
  // to call Leave(false).
  api.Class<RoomHandle>()
      .Property("roomId", &RoomHandle::roomId)
      .Property("sessionId", &RoomHandle::sessionId)
      .Property("connection", &RoomHandle::connection)
      .Method("Leave", &RoomHandle::Leave, {"consented = true"})
      .Summary(
          "With consent the server removes the player; without, the connection only closes and the seat "
          "is kept.");
  BindRoom<GameGroup>(api, "GameGroup");
  BindRoom<GameRoom>(api, "GameRoom");
}

// The members stand in two blocks, the party group first and the match room after it, with similar
// operations in both. JoinGroupAsync and ReconnectToGroupAsync go through lambdas because the
// script's dictionary must pass ToOptions first, so an unsupported option throws before the client
// is called. CreateRoomAsync is bound directly and its extraOptions do not take that path.
void BindGameClient(ScriptApi& api) {
  using Client = GameClient;
  // A constructor is bound, so scripts can create a client of their own, unlike the lobby client.
  // Arguments with a null default can be left out: CreateGroupAsync() asks for a group of up to 8
  // players without custom data.
  api.Class<Client>()
      .Summary(
          "The client of the game server: at most one party group and one match room. Operations tell "
          "their outcome in a Response.")
      .Constructor()
      .Field("username", &Client::username)
      .Property("uid", &Client::uid)
      .Property("userSessionData", &Client::userSessionData)
      .Method("ConnectAsync", &Client::ConnectAsync, {"endPoint", "token"})
      .Method("Disconnect", &Client::Disconnect)

      .Property("group", &Client::group)
      .Property("isInGroup", &Client::isInGroup)
      .Property("isGroupOwner", &Client::isGroupOwner)
      .Property("needReconnectToGroup", &Client::needReconnectToGroup)
      .Property("selfGroupPlayer", &Client::selfGroupPlayer)
      .Method("FindGroupPlayer", &Client::FindGroupPlayer, {"targetUID"})
      .Method("CreateGroupAsync", &Client::CreateGroupAsync,
              {"maxPlayers = 8", "gameCustomData = null", "playerCustomData = null"})
      .Method("JoinGroupAsync",
              [](Client& client, std::string id, MessagePtr data, Options options) {
                return client.JoinGroupAsync(id, data, ToOptions(options));
              },
              {"groupId", "playerCustomData = null", "extraOptions = null"})
      .Method("ReconnectToGroupAsync",
              [](Client& client, MessagePtr data, Options options) {
                return client.ReconnectToGroupAsync(data, ToOptions(options));
              },
              {"playerCustomData = null", "extraOptions = null"})
      .Method("LeaveGroupAsync", &Client::LeaveGroupAsync)
      .Method("SendGroupMessageAsync", &Client::SendGroupMessageAsync, {"msg"})
      .Method("SyncGroupPlayerCustomDataAsync", &Client::SyncGroupPlayerCustomDataAsync, {"playerCustomData"})
      .Method("ChangeGroupPlayerStatus", &Client::ChangeGroupPlayerStatus, {"playerStatus"})
      .Method("ChangeGroupOwnerAsync", &Client::ChangeGroupOwnerAsync, {"target"})
      .Method("SyncGameCustomDataAsync", &Client::SyncGameCustomDataAsync, {"gameCustomData"})
      .Method("DismissGroupAsync", &Client::DismissGroupAsync)
      .Method("KickPlayerAsync", &Client::KickPlayerAsync, {"target"})
      .Method("StartMatchmakingAsync", &Client::StartMatchmakingAsync)
      .Method("CancelMatchmakingAsync", &Client::CancelMatchmakingAsync)
      .Method("StartGameAsync", &Client::StartGameAsync)
      .Method("AddAIAsync", &Client::AddAIAsync, {"level"})
      .Event("OnLeaveGroup", &Client::OnLeaveGroup)
      .Event("OnGroupMessageReceived", &Client::OnGroupMessageReceived)
      .Event("OnGroupStateChanged", &Client::OnGroupStateChanged)
      .Event("OnMatchmakingStatusChanged", &Client::OnMatchmakingStatusChanged)

      .Property("room", &Client::room)
      .Property("isInRoom", &Client::isInRoom)
      .Property("needReconnectToRoom", &Client::needReconnectToRoom)
      .Method("FindRoomPlayer", &Client::FindRoomPlayer, {"targetUID"})
      .Method("CreateRoomAsync", &Client::CreateRoomAsync,
              {"gameCustomData = null", "playerCustomData = null", "extraOptions = null"})
      .Method("JoinRoomById", &Client::JoinRoomById, {"roomId"})
      .Method("ReconnectToRoomAsync", &Client::ReconnectToRoomAsync)
      .Method("LeaveRoomAsync", &Client::LeaveRoomAsync)
      .Method("SendRoomMessageAsync", &Client::SendRoomMessageAsync, {"msg"})
      .Event("OnLeaveRoom", &Client::OnLeaveRoom)
      .Event("OnRoomMessageReceived", &Client::OnRoomMessageReceived)
      .Event("OnRoomStateChanged", &Client::OnRoomStateChanged);
  // Nested in the client, so the outer class is part of the name that scripts use.
  api.Enum<Client::MatchmakingStatus>("GameClient.MatchmakingStatus");
}

// No constructor is bound here; scripts get their client from the static main. SendMessage and
// SendMessageAsync take the same message, and the second is the one to use where the script wants
// to wait for the sending.
void BindLobbyClient(ScriptApi& api) {
  api.Class<LobbyClient>()
      .Summary("Keeps the player in the lobby room, and carries protobuf messages to and from it.")
      .StaticProperty("main", &LobbyClient::main)
      .Property("isConnected", &LobbyClient::isConnected)
      .Property("lobby", &LobbyClient::lobby)
      .Field("userInfoProvider", &LobbyClient::userInfoProvider)
      .Method("ConnectAsync", &LobbyClient::ConnectAsync, {"endPoint", "token"})
      .Method("ReconnectAsync", &LobbyClient::ReconnectAsync)
      .Method("Disconnect", &LobbyClient::Disconnect)
      .Method("SendMessageAsync", &LobbyClient::SendMessageAsync, {"msg"})
      .Method("SendMessage", &LobbyClient::SendMessage, {"msg"})
      .Event("OnMessageReceived", &LobbyClient::OnMessageReceived)
      .Event("OnConnected", &LobbyClient::OnConnected)
      .Event("OnDisconnected", &LobbyClient::OnDisconnected);
}

void BindServices(ScriptApi& api) {
  api.Enum<NetworkState>();
  // The event names are part of the script API. Scripts subscribe by exactly this spelling, so
  // changing it here breaks them.
  api.StaticClass("NetworkStateChecker")
      .StaticProperty("currentNetworkState", &NetworkStateChecker::currentNetworkState)
      .StaticEvent("OnConncet", &NetworkStateChecker::OnConncet)
      .StaticEvent("OnDisconncet", &NetworkStateChecker::OnDisconncet);

  // Now and UtcNow are the same instant, both computed from timestamp in milliseconds at each
  // read. Now only shifts the offset shown: with 480 minutes, 00:00 UTC reads as 08:00 +08:00.
  // OffsetMinutes exists to carry that offset across to the C# text.
  api.StaticClass("NetworkDateTimeOffset")
      .Summary("The game's \"now\": set from the time service or a server, and advanced a second at a time.")
      .StaticProperty("timestamp", &NetworkDateTimeOffset::timestamp)
      .Static("CalibrateCurrentDateTime", &NetworkDateTimeOffset::CalibrateCurrentDateTime,
              {"newTimeStamp", "fallbackTimeZoneHours = 8f"})
      .Static("OffsetMinutes", [] { return NetworkDateTimeOffset::Now().offsetMinutes; })
      .Internal()
      .Code(R"(
  public static System.DateTimeOffset UtcNow => System.DateTimeOffset.FromUnixTimeMilliseconds(timestamp);
  public static System.DateTimeOffset Now => UtcNow.ToOffset(System.TimeSpan.FromMinutes(OffsetMinutes()));)");

  // Both arguments are optional, so a plain DiscoveryAsync() uses port 18888 and has no fallback
  // address.
  api.StaticClass("LanServerDiscovery")
      .Static("DiscoveryAsync", &LanServerDiscovery::DiscoveryAsync,
              {"port = 18888", "fallbackLanServerIp = null"});

  // The default of type is C# text that names LogType, an enum exposed by the engine bindings, so
  // it needs those bindings in the same API.
  api.Class<TencentClsLogListener>()
      .Static("WriteLog", &TencentClsLogListener::WriteLog, {"content", "stackTrace", "type = LogType.Error"})
      .Static("AddExtraParam", &TencentClsLogListener::AddExtraParam, {"key", "value"});
}

}  // namespace

// Adds the rooms, the two clients and the services to one api, then binds the word filter
// directly.
void BindOnline(ScriptApi& api) {
  BindRooms(api);
  BindGameClient(api);
  BindLobbyClient(api);
  BindServices(api);
  // The default mask is C# source, hence the escaped quotes: scripts see mask = "*". As with the
  // other names, the spelling of IllegalWordsExsit is what scripts call.
  api.StaticClass("WordsFilterUtil")
      .Summary("The banned-word filter. It finds nothing until LoadAsync has added the content's list.")
      .Static("LoadAsync", &WordsFilterUtil::LoadAsync)
      .Static("IllegalWordsExsit", &WordsFilterUtil::IllegalWordsExsit, {"text"})
      .Static("Filter", &WordsFilterUtil::Filter, {"text", "mask = \"*\""});
}

}  // namespace korvane
