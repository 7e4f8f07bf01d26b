/*
 * Plays GameClient and LobbyClient against the sample's backend, started by the fixture. Some
 * tests talk to the real RoomService; others replace single routes with canned replies, scripted
 * frames, or rooms that hold a join back until the test lets it through. Events land in a Player's
 * lists, and the tests step frames until those show what they wait for. Time has two clocks here:
 * StepFrames moves frame time, PassWallTime the wall clock, and Settle neither, which is how the
 * timeout tests tell which clock ends an operation.
 */
#include <future>
#include <nlohmann/json.hpp>

#include "korvane/online/client/game_client.h"
#include "korvane/online/client/lobby_client.h"
#include "korvane/online/services/cls_messages.h"
#include "korvane/platform/async/tasks.h"
#include "korvane/platform/core/loop.h"
#include "sample/backend/peer.h"
#include "sample/backend/room_service.h"
#include "tests/support/engine_test.h"

namespace korvane {
// GoogleTest finds this by argument-dependent lookup, so it stands in the namespace of Response
// and not in that of the tests.
void PrintTo(const Response& response, std::ostream* out) { *out << response.code << " " << response.msg; }
}  // namespace korvane

namespace korvane::test {
namespace {

using backend::Peer;
using backend::Reply;
using Json = nlohmann::json;
using Status = GameClient::MatchmakingStatus;

constexpr auto Ok = Response::FromSuccess;
constexpr auto No = Response::FromError;
/// Tests step frames faster than real time, and a busy machine must not make them time out.
constexpr float kPatient = 1e6f;

struct Chat : Cls::KeyValue {};

MessagePtr Say(std::string text) {
  const auto chat = std::make_shared<Chat>();
  chat->value = std::move(text);
  return chat;
}

/// A client, and what its events have told.
struct Player {
  // The handlers capture `this`, so a Player has to stay where it was built while its client can
  // still raise events. Group and room write to the same lists: losing both connections gives two
  // entries in `closes`.
  Player() {
    const auto hear = [this](const MessagePtr& message) {
      heard.push_back(dynamic_cast<Chat&>(*message).value);
    };
    client->OnGroupMessageReceived.Add(hear);
    client->OnRoomMessageReceived.Add(hear);
    client->OnLeaveGroup.Add([this](int code) { closes.push_back(code); });
    client->OnLeaveRoom.Add([this](int code) { closes.push_back(code); });
    client->OnMatchmakingStatusChanged.Add([this](Status status, const std::string& text) {
      statuses.push_back(status);
      error = text;
    });
  }

  // `ann->` reaches the client, `ann.` what its events have recorded.
  GameClient* operator->() const { return client.get(); }

  std::shared_ptr<GameClient> client = std::make_shared<GameClient>();
  std::vector<std::string> heard;
  std::vector<int> closes;
  std::vector<Status> statuses;
  std::string error;
};

class ClientTest : public EngineTest {
 protected:
  ClientTest() {
    MessageTypes::Register<Chat>("Proto.Chat");
    server.KeepRequests();
    lobby->timeout = kPatient;
    // With frame time stopped, the wait for a first state lasts until that has come.
    Time::setTimeScale(0);
  }

  void Connect(Player& player, const std::string& uid) {
    player->username = uid + "!";
    // Overwrites the timeout, so a test that wants a short one has to set it after connecting.
    player->timeout = kPatient;
    EXPECT_EQ(Await(player->ConnectAsync(server.url(), rooms.SignIn(uid))), Ok("游戏服务器连接成功"));
  }

  void FormGroup() {
    Connect(ann, "ann");
    Connect(bob, "bob");
    ASSERT_EQ(Await(ann->CreateGroupAsync()), Ok("队伍创建成功"));
    ASSERT_EQ(Await(bob->JoinGroupAsync(ann->group()->roomId())), Ok("队伍加入成功"));
  }

  /// From now on rooms admit anyone, send these frames, and then answer nothing.
  void ServeFrames(std::vector<Json> frames) {
    // The frames are captured by value, since the route goes on using them after this call has
    // returned.
    const auto open = [frames](const std::shared_ptr<Peer>& peer) {
      peer->Send(Json::array({"joined"}));
      for (const Json& frame : frames) peer->Send(frame);
    };
    server.Route("/room", [open](const backend::Request& request) { return Peer::Upgrade(request, {open}); });
  }

  /// From now on rooms admit a player only once the test opens their doors, and let a leave close them.
  /// The rooms in `open` admit at once, send their frames and then answer nothing.
  struct Doors {
    std::map<std::string, std::vector<Json>> open;
    // The test and the server's threads both touch these three, hence the atomics. `open` needs
    // none: it is filled before the route is set and only read from then on.
    std::atomic<bool> areOpen = false;
    std::atomic<int> waiting = 0;
    std::atomic<int> leaves = 0;
  };

  std::shared_ptr<Doors> ServeBehindDoors(std::map<std::string, std::vector<Json>> open) {
    const auto doors = std::make_shared<Doors>();
    doors->open = std::move(open);
    server.Route("/room", [doors](const backend::Request& request) {
      const std::size_t start = request.query.find("roomId=") + std::strlen("roomId=");
      // In "roomId=late&x=1" the value starts at 7 and the ampersand is at 11, which leaves 4
      // characters, "late". With no ampersand behind it, the count is huge and substr takes all
      // the rest.
      const std::string roomId = request.query.substr(start, request.query.find('&', start) - start);
      const auto admit = [doors, roomId](const std::shared_ptr<Peer>& peer) {
        const auto frames = doors->open.find(roomId);
        if (frames == doors->open.end()) {
          // Counted before the wait, so that a test can tell that a join has reached the server
          // and is being held. Joins that come after the doors have opened are counted too, and
          // pass straight through.
          ++doors->waiting;
          // Bounded, so that a failed test still ends.
          for (int i = 0; i < 30'000 && !doors->areOpen; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Sent even if the client has given up in the meantime; that is how a join comes late.
        peer->Send(Json::array({"joined"}));
        if (frames != doors->open.end()) {
          for (const Json& frame : frames->second) peer->Send(frame);
        }
      };
      const auto hear = [doors, roomId](Peer& peer, const Json& frame) {
        // A room in `open` ignores a leave and keeps the connection, so there the client's leave
        // can only time out.
        if (frame[0] != "leave" || doors->open.contains(roomId)) return;
        ++doors->leaves;
        peer.Close(1000);
      };
      return Peer::Upgrade(request, {admit, hear});
    });
    return doors;
  }

  /// Frames that pass while the wall clock stands still.
  void StepFrames(float seconds) {
    for (int i = 0; i < std::lround(seconds / kFrame); ++i) Loop::Step(kFrame);
  }

  /// Wall-clock time that passes in a frame that takes no time.
  void PassWallTime(double seconds) {
    clock->seconds += seconds;
    Loop::Step(0);
  }

  /// Lets the network and the other threads work while both clocks stand still.
  void Settle(const std::function<bool()>& condition) {
    // The condition is checked before the first sleep, so one that already holds costs no frame.
    // After 10,000 rounds of at least 1 ms the exception fails the test instead of letting it
    // hang.
    for (int i = 0; !condition(); ++i) {
      if (i == 10'000) throw TimeoutException("The test waited in vain.");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Loop::Step(0);
    }
  }

  std::vector<backend::Request> RequestsTo(const std::string& path) const {
    auto requests = server.requests();
    std::erase_if(requests, [&](const backend::Request& request) { return request.path != path; });
    return requests;
  }

  // The order matters: `rooms` is built on `server`, and as members are destroyed in reverse, the
  // clients go before the backend they are connected to.
  backend::Server server;
  backend::RoomService rooms{server};
  Player ann, bob;
  std::shared_ptr<LobbyClient> lobby = std::make_shared<LobbyClient>();
};

TEST_F(ClientTest, TwoPlayersAreMatchedTalkLoseTheConnectionAndReturn) {
  FormGroup();
  EXPECT_EQ(Await(bob->StartMatchmakingAsync()), No("只有队长可以操作"));
  EXPECT_EQ(Await(ann->StartMatchmakingAsync()), Ok("发送成功"));
  WaitFor([&] { return ann.statuses.size() == 2 && bob.statuses.size() == 2; });
  EXPECT_THAT(bob.statuses, ElementsAre(Status::Started, Status::Succeed));
  EXPECT_EQ(bob->selfRoomPlayer()->username, "bob!");
  Await(ann->SendRoomMessageAsync(Say("你好")));
  // Ann's view of Bob is held across his drop and return, so the same object has to go offline and
  // come online again.
  const auto bobAsSeen = ann->FindRoomPlayer("bob");
  WaitFor([&] { return !bob.heard.empty() && bobAsSeen->isOnline; });

  rooms.DropConnections("bob");
  WaitFor([&] { return bob.closes.size() == 2 && !bobAsSeen->isOnline; });
  // One code for the group and one for the room. 1006 is WebSocket's code for a connection that
  // ended without a closing handshake.
  EXPECT_THAT(bob.closes, ElementsAre(1006, 1006));
  EXPECT_FALSE(bob->isInRoom() || bob->isInGroup());
  EXPECT_EQ(Await(bob->SendRoomMessageAsync(Say("lost"))), No("The connection is closed."));
  EXPECT_EQ(Await(bob->ReconnectToGroupAsync()), Ok("队伍加入成功"));
  Time::setTimeScale(1);
  EXPECT_EQ(Await(bob->ReconnectToRoomAsync()), Ok("房间重连成功"));
  Await(ann->SendRoomMessageAsync(Say("again")));
  WaitFor([&] { return bob.heard.size() == 2 && bobAsSeen->isOnline; });
  EXPECT_THAT(bob.heard, ElementsAre("你好", "again"));

  EXPECT_EQ(Await(bob->LeaveRoomAsync()), Ok("房间离开成功"));
  // A leave, unlike a drop, forgets the room, which is why the reconnect below has no room id to
  // use.
  EXPECT_FALSE(bob->room() || bob->needReconnectToRoom());
  EXPECT_EQ(Await(bob->ReconnectToRoomAsync()), No("房间ID错误"));
  WaitFor([&] { return !ann->FindRoomPlayer("bob"); });

  ann->Disconnect();
  WaitFor([&] { return ann.closes.size() == 2; });
  Player later;
  Connect(later, "ann");
  // Disconnecting has not given up Ann's seats: a new client signed in with her uid is told of
  // both, while the old one still holds the rooms to compare with.
  EXPECT_EQ(later->userSessionData()->roomId, ann->room()->roomId());
  EXPECT_EQ(later->userSessionData()->groupId, ann->group()->roomId());
}

TEST_F(ClientTest, TenThousandMessagesArriveInOrder) {
  FormGroup();
  std::vector<std::string> sent;
  // The sends are not awaited, so nothing in the test itself keeps them in order.
  for (int i = 0; i < 10'000; ++i) ann->SendGroupMessageAsync(Say(sent.emplace_back(std::to_string(i))));
  EXPECT_EQ(Await(ann->LeaveGroupAsync()), Ok("队伍离开成功"));
  // Bob becomes the owner through Ann's leave, which was sent behind her messages. Once he sees
  // it, all of them must have come.
  WaitFor([&] { return bob->isGroupOwner(); });
  // A plain comparison keeps a failure from printing the two long lists.
  EXPECT_TRUE(bob.heard == sent);
}

TEST_F(ClientTest, GroupMessagesChangeTheSharedState) {
  FormGroup();
  bob->ChangeGroupPlayerStatus(3);
  bob->SyncGroupPlayerCustomDataAsync(Say("a"));
  // Sent past DismissGroupAsync by a player who is not the owner. The warning shows that the
  // answer has come, and the steps below that the group lives on.
  bob->group()->Send("dismiss");
  WaitFor([&] { return !Logged(LogType::Warning).empty(); });
  ann->SyncGameCustomDataAsync(Say("b"));
  ann->AddAIAsync(2);
  // Sent last of Ann's three changes, so when Bob sees himself as the owner, the custom data and
  // the AI player are in the state too.
  ann->ChangeGroupOwnerAsync("bob");
  WaitFor([&] { return bob->isGroupOwner(); });
  const GameGroupState& state = *bob->group()->state();
  // The state holds custom data as text: Say("b") reads "EgFi" there, and Say("a") "EgFh".
  EXPECT_EQ(state.customData, "EgFi");
  EXPECT_EQ(bob->selfGroupPlayer()->customData, "EgFh");
  EXPECT_EQ(bob->selfGroupPlayer()->status, 3);
  // The AI player comes third, after Ann and Bob. That its index and its level are both 2 is
  // chance.
  EXPECT_EQ(state.players[2]->AILevel, 2);

  // The kick goes first, so that Ann's connection closes with the kick's code and not with the
  // 1000 of the dismissal.
  bob->KickPlayerAsync("ann");
  bob->DismissGroupAsync();
  WaitFor([&] { return !ann.closes.empty() && !bob.closes.empty(); });
  EXPECT_THAT(ann.closes, ElementsAre(backend::RoomService::kKicked));
  EXPECT_THAT(bob.closes, ElementsAre(1000));
  EXPECT_EQ(Await(ann->ReconnectToGroupAsync()), No("There is no such room."));
  // A refused reconnect does not clear the need for one.
  EXPECT_TRUE(ann->needReconnectToGroup());
}

TEST_F(ClientTest, CreateOptionsAreClampedAndKept) {
  Connect(ann, "ann");
  Connect(bob, "bob");
  Await(ann->CreateGroupAsync(9));
  // Refused without a request for a seat, yet its custom data stays in the client's options: the
  // next create, which passes none, sends "EgFh" along.
  EXPECT_EQ(Await(ann->CreateGroupAsync(2, Say("a"))), No("已在队伍中"));
  Await(ann->LeaveGroupAsync());
  Await(ann->CreateGroupAsync(-3));
  EXPECT_EQ(Await(bob->JoinGroupAsync(ann->group()->roomId(), nullptr, {{"username", "x"}})),
            No("The room is full."));
  EXPECT_EQ(Await(bob->CreateRoomAsync(nullptr, nullptr, {{"uid", "y"}})), Ok("房间创建成功"));
  EXPECT_EQ(Await(bob->CreateRoomAsync()), No("已在房间中"));
  EXPECT_EQ(Await(ann->JoinRoomById(bob->room()->roomId())), Ok("加入房间成功"));

  Json options;
  for (const auto& request : RequestsTo("/seats")) options.push_back(Json::parse(request.body)["options"]);
  // Sizes are held to 1 to 8, so 9 becomes 8 and -3 becomes 1. A create fills in the uid and
  // username that the caller has not given, while a join sends just what it was given. The two
  // calls refused as already in a group or room are missing here.
  EXPECT_EQ(options, Json::parse(R"([{"maxPlayers": 8, "uid": "ann", "username": "ann!"},
    {"maxPlayers": 1, "uid": "ann", "username": "ann!", "gameCustomData": "EgFh"},
    {"username": "x"}, {"uid": "y", "username": "bob!"}, {}])"));
}

TEST_F(ClientTest, BadRepliesBecomeResponses) {
  EXPECT_EQ(Await(ann->ConnectAsync("", "t")), No("服务器不可用"));
  // An empty address gives a failed Response, but a malformed one throws.
  EXPECT_THROW(Await(ann->ConnectAsync("no address", "t")), FormatException);
  EXPECT_EQ(Await(ann->ConnectAsync(server.url(), "forged")), No("The token is not valid."));
  // In turn: an HTTP error, no JSON, JSON that is no object, an object without data, and 100,000
  // brackets that are never closed.
  for (const Reply& reply : std::vector<Reply>{{.status = 500},
                                               {.body = "<html>"},
                                               {.body = "[1]"},
                                               {.body = R"({"code": 2})"},
                                               {.body = std::string(100'000, '[')}}) {
    server.Route("/getUserSessionData", reply);
    EXPECT_THAT(Await(ann->FetchUserSessionDataAsync()).msg, StartsWith("UserSessionData获取失败 "));
  }
  EXPECT_EQ(Await(ann->CreateRoomAsync()), No("游戏房间创建失败"));
  EXPECT_EQ(Await(ann->JoinRoomById("r")), No("加入房间失败"));
  // Creating and joining a room give the caller a general text and log the cause, hence two
  // errors. The token from the refused connect must not turn up in either.
  EXPECT_THAT(TakeErrors(), AllOf(SizeIs(2), Not(Contains(HasSubstr("forged")))));

  server.Route("/connect", Reply{.body = R"({"code":1,"data":null})"});
  EXPECT_EQ(Await(lobby->ConnectAsync(server.url(), "t")), No(R"(房间座位获取失败 {"code":1,"data":null})"));
}

TEST_F(ClientTest, TextFromAServerIsCutWhereItEnters) {
  std::string text;
  while (text.size() < 300'000) text += "错";
  // A character takes three bytes, and the cut keeps whole ones.
  const std::string cut = text.substr(0, 4095) + "… (300000 bytes in all)";
  // The loop stops at exactly 300,000 bytes, or 100,000 characters. The 4,095 bytes kept are 1,365
  // of them.
  ASSERT_EQ(CutServerText(text), cut);
  const std::string mine = "UserSessionData获取失败 ";

  Connect(ann, "ann");
  Connect(bob, "bob");
  // The string and the object are left open, so reading the reply fails, and the failure's message
  // must not carry the whole text along.
  server.Route("/getUserSessionData", Reply{.body = R"({"code": 1, "data": ")" + text});
  const Response unreadable = Await(ann->FetchUserSessionDataAsync());
  EXPECT_THAT(unreadable.msg, AllOf(StartsWith(mine), HasSubstr("bytes in all)")));
  EXPECT_LT(unreadable.msg.size(), mine.size() + 4200);
  const std::string reply = Json{{"code", 1}, {"data", nullptr}, {"more", text}}.dump();
  server.Route("/connect", Reply{.body = reply});
  const Response lobbyFailure = Await(lobby->ConnectAsync(server.url(), "t"));
  EXPECT_THAT(lobbyFailure.msg, StartsWith(R"(房间座位获取失败 {"code":1,"data":null,"more":"错)"));
  // Here the whole reply is quoted and cut, so the count is that of the reply and not of `text`.
  EXPECT_TRUE(lobbyFailure.msg.ends_with(fmt::format("… ({} bytes in all)", reply.size())));
  EXPECT_LT(lobbyFailure.msg.size(), 4200U);

  // Group and room both connect through /room, so both creates below get this script. The
  // matchmaking text is checked on the group, the error frame on the room.
  ServeFrames({Json::parse(R"(["state", []])"),
               Json::array({"message", "matchmaking", {{"code", 0}, {"error", text}}}),
               Json::array({"error", 1, text})});
  Await(ann->CreateGroupAsync());
  WaitFor([&] { return !ann.statuses.empty(); });
  EXPECT_EQ(ann.error, cut);
  Await(ann->CreateRoomAsync());
  const std::string logged = "游戏房间错误 1 " + cut;
  WaitFor([&] { return std::ranges::count(Logged(LogType::Error), logged) == 1; });
  TakeErrors();

  server.Route("/seats", Reply{.body = Json{{"code", 0}, {"msg", text}}.dump()});
  EXPECT_EQ(Await(bob->JoinGroupAsync("g")), No(cut));
}

/// The reply to a request for a seat.
Reply SeatIn(const std::string& roomId) {
  // Any session id will do, as the scripted rooms admit without looking at it.
  return {.body = Json{{"code", 1}, {"data", {{"room", {{"roomId", roomId}}}, {"sessionId", "s"}}}}.dump()};
}

const Json kLateMatch =
    Json::parse(R"(["message", "matchmaking", {"code": 1, "room": {"roomId": "late"}, "sessionId": "s"}])");

TEST_F(ClientTest, JoinsTimeOutByTheWallClockAndWhatComesLateIsLeft) {
  // Set before Connect, which reads the session data. It gives ReconnectToRoomAsync a room to
  // return to though none has been joined.
  server.Route("/getUserSessionData",
               Reply{.body = R"({"code": 1, "data": {"uid": "ann", "roomId": "late"}})"});
  Connect(ann, "ann");
  const auto doors = ServeBehindDoors({{"g", {Json::parse(R"(["state", []])"), kLateMatch}}});
  server.Route("/seats", SeatIn("late"));
  Time::setTimeScale(1);
  ann->timeout = lobby->timeout = 1;

  const std::pair<std::function<Task<Response>()>, Response> joins[] = {
      {[&] { return ann->CreateGroupAsync(); }, No("连接超时提示")},
      {[&] { return ann->JoinGroupAsync("late"); }, No("连接超时提示")},
      {[&] { return ann->CreateRoomAsync(); }, No("连接超时提示")},
      {[&] { return ann->JoinRoomById("late"); }, No("加入房间失败")},
      {[&] { return ann->ReconnectToRoomAsync(); }, No("连接超时提示")},
      {[&] { return lobby->ConnectAsync(server.url(), rooms.SignIn("ann")); }, No("连接超时提示")},
  };
  for (const auto& [join, failure] : joins) {
    // Each join adds one to the count, so the wait below is for this join and not for an earlier
    // one.
    const int waiting = doors->waiting;
    const Task<Response> task = join();
    // Five seconds of frames must not end a join whose timeout is 1 s; the 1.1 s of wall time
    // further down must.
    StepFrames(5);
    Settle([&] { return doors->waiting > waiting; });
    EXPECT_FALSE(task.isDone()) << failure.msg;
    PassWallTime(1.1);
    Settle([&] { return task.isDone(); });
    EXPECT_EQ(task.result(), failure);
  }
  EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("加入房间失败 late")));

  server.Route("/seats", SeatIn("g"));
  EXPECT_EQ(Await(ann->CreateGroupAsync()), Ok("队伍创建成功"));
  // The six joins above and the one that the match in "g" has started.
  Settle([&] { return doors->waiting == 7; });
  StepFrames(5);
  EXPECT_THAT(ann.statuses, IsEmpty());
  PassWallTime(1.1);
  Settle([&] { return !ann.statuses.empty(); });
  EXPECT_THAT(ann.statuses, ElementsAre(Status::Failed));
  EXPECT_EQ(ann.error, "The operation has timed out.");
  // TakeErrors also empties the log, so the failure of JoinRoomById is not listed again.
  EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("游戏房间连接失败 OnMatchmakingResponseReceived")));

  // Only a leave frees a seat, so each late room is left as soon as it has been joined.
  doors->areOpen = true;
  WaitFor([&] { return doors->leaves == 7; }, 10);
  // The group was joined in time and stays; none of the seven late rooms takes its place or
  // becomes the room or lobby.
  EXPECT_EQ(ann->group()->roomId(), "g");
  EXPECT_FALSE(ann->room() || lobby->lobby());
}

TEST_F(ClientTest, SendsLeavesAndWaitsTimeOutByFrames) {
  Connect(ann, "ann");
  Connect(bob, "bob");
  const auto doors =
      ServeBehindDoors({{"quiet", {}}, {"g", {Json::parse(R"(["state", []])"), kLateMatch, kLateMatch}}});
  server.Route("/seats", SeatIn("quiet"));
  Time::setTimeScale(1);
  int states = 0;
  ann->OnGroupStateChanged.Add([&](const auto&) { ++states; });
  ann->OnRoomStateChanged.Add([&](const auto&) { ++states; });

  // The group and the match room alike. Their server never closes them, and their messages still come: they
  // have not been left.
  struct Place {
    const char* name;
    std::function<Task<Response>()> create, leave, send;
    std::function<bool()> isIn, needsReconnect;
    Response created, alreadyIn, sendTimedOut;
  };
  const Place places[] = {
      {"group", [&] { return ann->CreateGroupAsync(); }, [&] { return ann->LeaveGroupAsync(); },
       [&] { return ann->SendGroupMessageAsync(Say("held up")); }, [&] { return ann->isInGroup(); },
       [&] { return ann->needReconnectToGroup(); }, Ok("队伍创建成功"), No("已在队伍中"),
       No("Exceed Timeout:00:00:01")},
      {"room", [&] { return ann->CreateRoomAsync(); }, [&] { return ann->LeaveRoomAsync(); },
       [&] { return ann->SendRoomMessageAsync(Say("held up")); }, [&] { return ann->isInRoom(); },
       [&] { return ann->needReconnectToRoom(); }, Ok("房间创建成功"), No("已在房间中"), No("连接超时提示")},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    ann->timeout = kPatient;
    states = 0;
    const auto create = place.create();
    Settle([&] { return place.isIn(); });
    // The room has admitted Ann but sends no state. Ten seconds of wall time do not end the wait
    // for one, while 3.1 s of frames do, and the create then succeeds without it.
    PassWallTime(10);
    EXPECT_FALSE(create.isDone());
    StepFrames(3.1f);
    EXPECT_EQ(create.result(), place.created);
    EXPECT_EQ(states, 1);

    // Shortened only now, so that it bounds the leave and the send but not the create.
    ann->timeout = 1;
    const auto leave = place.leave();
    PassWallTime(5);
    EXPECT_FALSE(leave.isDone());
    StepFrames(1.1f);
    EXPECT_EQ(leave.result(), No("Exceed Timeout:00:00:01"));
    // A leave that timed out keeps the place and marks it for a reconnect, so a new create is
    // still refused.
    EXPECT_TRUE(place.isIn() && place.needsReconnect());
    EXPECT_EQ(Await(place.create()), place.alreadyIn);

    std::promise<void> resume;
    // Keeps the worker busy, so that the send cannot go out before `resume` is set. The future is
    // shared because the lambda's capture can then be copied.
    const auto busy = Tasks::RunOnWorker([paused = resume.get_future().share()] { paused.wait(); });
    const auto send = place.send();
    PassWallTime(5);
    EXPECT_FALSE(send.isDone());
    StepFrames(1.1f);
    EXPECT_EQ(send.result(), place.sendTimedOut);
    resume.set_value();
    Await(busy);
  }

  // A second match waits for the first join in frames, and then tries its own.
  server.Route("/seats", SeatIn("g"));
  bob->timeout = 1;
  Await(bob->CreateGroupAsync());
  Settle([&] { return doors->waiting == 1; });
  // 0.9 s stays below the first join's 1 s of wall time, so that join is still pending when 1.1 s
  // of frames end the second match's wait for it.
  PassWallTime(0.9);
  StepFrames(1.1f);
  Settle([&] { return doors->waiting == 2; });
  doors->areOpen = true;

  // The lobby keeps a room whose leave took 3 s of frames, however long it took by the wall clock.
  EXPECT_EQ(Await(lobby->ConnectAsync(server.url(), rooms.SignIn("ann"))), Ok("大厅服务器连接成功"));
  for (const bool isInTime : {true, false}) {
    // In the first round the lobby is still connected and nothing is joined; in the second it has
    // been left and is joined again.
    EXPECT_TRUE(Await(lobby->ReconnectAsync()).isSucceed());
    std::promise<void> resume;
    const auto busy = Tasks::RunOnWorker([paused = resume.get_future().share()] { paused.wait(); });
    lobby->Disconnect();
    PassWallTime(5);
    // The leave is stuck behind the busy worker while these frames pass: 2.9 s is within the limit
    // and the lobby is dropped, 3.1 s is past it and the lobby is kept.
    StepFrames(isInTime ? 2.9f : 3.1f);
    resume.set_value();
    Await(busy);
    Settle([&] { return !lobby->isConnected(); });
    Loop::Step(0);
    EXPECT_EQ(lobby->lobby() == nullptr, isInTime);
  }
}

TEST_F(ClientTest, AMatchThatCannotBeJoinedIsReportedAsFailed) {
  Connect(ann, "ann");
  ServeFrames({Json::parse(R"(["message", "matchmaking", {"code": 1, "room": {"roomId": "gone"}}])")});
  // Not awaited: no state comes and frame time stands still, so the create would not finish.
  ann->CreateGroupAsync();
  WaitFor([&] { return !ann.statuses.empty(); });
  EXPECT_THAT(ann.statuses, ElementsAre(Status::Failed));
  // The scripted /room admits anyone, so this refusal comes from the room service, which knows no
  // room "gone".
  EXPECT_EQ(ann.error, "There is no such room.");
  EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("游戏房间连接失败 OnMatchmakingResponseReceived")));
}

TEST_F(ClientTest, TwoLonePlayersAreMatchedWithEachOther) {
  for (auto [player, uid] : {std::pair(&ann, "ann"), {&bob, "bob"}}) {
    Connect(*player, uid);
    // Matchmaking is started by a group's owner, so each player first forms a group of one.
    Await((*player)->CreateGroupAsync());
    Await((*player)->StartMatchmakingAsync());
  }
  WaitFor([&] { return ann.statuses.size() == 2 && bob.statuses.size() == 2; });
  ASSERT_TRUE(ann->isInRoom() && bob->isInRoom());
  EXPECT_EQ(ann->room()->roomId(), bob->room()->roomId());
}

TEST_F(ClientTest, ASecondSucceedWaitsForTheFirstAndJoinsNothing) {
  Connect(ann, "ann");
  const Json match =
      Json::parse(R"(["message", "matchmaking", {"code": 1, "room": {"roomId": "m"}, "sessionId": "s"}])");
  // The two matches come one right after the other, so the second arrives while the first is being
  // dealt with. The state comes last and lets the create finish.
  ServeFrames({match, match, Json::parse(R"(["state", []])")});
  Await(ann->CreateGroupAsync());
  WaitFor([&] { return !ann.statuses.empty(); });
  // Gives a second status or a third connection time to show up before both are ruled out.
  Step(5);
  EXPECT_THAT(ann.statuses, ElementsAre(Status::Succeed));
  // One for the group and one for the match room.
  EXPECT_THAT(RequestsTo("/room"), SizeIs(2));
}

TEST_F(ClientTest, ASeatServesOnlyItsOwnPlayer) {
  FormGroup();
  // Bob is in this group himself, but the session is Ann's, and that is what the server has to
  // notice.
  const SeatReservation stolen{.room = {.roomId = ann->group()->roomId()},
                               .sessionId = ann->group()->sessionId()};
  const auto join =
      RoomClient(server.url())
          .ConsumeSeatReservation<RoomHandle>(stolen, {{"Authorization", "Bearer " + rooms.SignIn("bob")}});
  EXPECT_THAT([&] { Await(join); }, ThrowsMessage<IOException>(HasSubstr("not yours")));
}

TEST_F(ClientTest, TheLobbyCarriesMessagesAndComesBack) {
  int connects = 0;
  MessagePtr heard;
  lobby->OnConnected.Add([&] { ++connects; });
  lobby->OnMessageReceived.Add([&](const MessagePtr& message) { heard = message; });
  // Gives the user info for the first connect and none after it. The second request still carries
  // "EgFh", so the client keeps the last info it was given.
  lobby->userInfoProvider = [&] { return connects == 0 ? Say("a") : nullptr; };
  lobby->autoReconnect = true;
  EXPECT_EQ(Await(lobby->ReconnectAsync()), No("服务器不可用"));
  EXPECT_EQ(Await(lobby->SendMessageAsync(Say("hi"))), No("未连接至大厅服务器"));
  EXPECT_EQ(Await(lobby->ConnectAsync(server.url(), rooms.SignIn("ann"))), Ok("大厅服务器连接成功"));
  EXPECT_EQ(Await(lobby->ReconnectAsync()), Ok("无需重连"));

  rooms.DropConnections("ann");
  WaitFor([&] { return connects == 2; });
  EXPECT_EQ(RequestsTo("/connect").at(1).headers["userinfo"], "EgFh");
  EXPECT_THAT(Logged(LogType::Warning), Contains("The lobby's connection closed with the code 1006."));
  lobby->SendMessage(Say("hi"));
  // The leave goes behind the message, so the lobby's copy of it is still heard before the
  // connection closes.
  lobby->Disconnect();
  WaitFor([&] { return !lobby->lobby(); });
  EXPECT_NE(heard, nullptr);
  EXPECT_FALSE(lobby->isConnected());
  // A close that was asked for is logged as plain information, the drop above as a warning.
  EXPECT_THAT(Logged(LogType::Log), Contains("The lobby's connection closed with the code 1000."));
}

TEST_F(ClientTest, DisconnectDuringAnAttemptEndsTheLobbysRetries) {
  // Frame time has to run for the pauses between retries to pass.
  Time::setTimeScale(1);
  lobby->autoReconnect = true;
  Await(lobby->ConnectAsync(server.url(), rooms.SignIn("ann")));
  int attempts = 0;
  // Set after the first connect, so it counts retries alone. It throws each time to make the
  // attempt fail, and the third one disconnects from inside itself.
  lobby->userInfoProvider = [&]() -> MessagePtr {
    if (++attempts == 3) lobby->Disconnect();
    throw IOException("This attempt fails.");
  };
  rooms.DropConnections("ann");
  WaitFor([&] { return attempts >= 3; });
  // Time enough for a fourth attempt to give itself away.
  Advance(3);
  EXPECT_EQ(attempts, 3);
}

}  // namespace
}  // namespace korvane::test
