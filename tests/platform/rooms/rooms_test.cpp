/*
 * Plays the server's side of a room over a local socket and checks what the client makes of it. A
 * test first gives the server its route, then joins, attaches its own handlers and steps the
 * engine until the condition it waits for holds. The server answers on another thread, while the
 * room's events reach the test as it steps, so they can fill plain vectors. The fixture keeps the
 * error codes and the close code of the room it joined. The schema codec is tested alone, without
 * a server.
 */
#include <sys/socket.h>

#include <future>
#include <nlohmann/json.hpp>
#include <numeric>
#include <thread>

#include "korvane/online/protobuf/records.h"
#include "korvane/platform/net/certificates.h"
#include "korvane/platform/rooms/room_client.h"
#include "sample/backend/peer.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

using backend::Peer;
using Json = nlohmann::json;
using Room = StatefulRoomHandle<GameGroupState>;

Bytes Frame(std::string_view json) { return Json::to_msgpack(Json::parse(json)); }

/// A server that says what the test tells it to.
class RoomTest : public EngineTest {
 protected:
  // The route sends "joined" ahead of the scripted frames, because a join fails when the server
  // begins with something else. An empty onFrame suits tests in which only the server talks.
  void Serve(std::vector<Bytes> frames, std::function<void(Peer&, const Json&)> onFrame = {}) {
    const auto open = [frames](const std::shared_ptr<Peer>& peer) {
      peer->SendBytes(Frame(R"(["joined"])"));
      for (const Bytes& frame : frames) peer->SendBytes(frame);
    };
    server.Route("/room",
                 [=](const backend::Request& request) { return Peer::Upgrade(request, {open, onFrame}); });
  }

  std::shared_ptr<Room> Join() {
    const auto room =
        Await(client.ConsumeSeatReservation<Room>({.room = {"r", "p", "id"}, .sessionId = "s"}, {}));
    room->OnError.Add([this](int code, const std::string&) { errors.push_back(code); });
    room->OnLeave.Add([this](int code) { closeCode = code; });
    return room;
  }

  // Must stand before the client, whose initializer asks it for its address.
  backend::Server server;
  RoomClient client{server.url()};
  std::vector<int> errors;
  // Stays 0 until the room is left, which is what the tests' waits rely on.
  int closeCode = 0;
};

TEST(SchemaCodec, PatchesInPlaceAndWhollyOrNotAtAll) {
  GameGroupState state;
  SchemaCodec::Decode(Json::parse(R"([[1, "array", [[[0, "string", "ann"]], [[0, "string", "bob"]]]]])"),
                      state);
  const auto bob = state.players[1];
  const Json before = SchemaCodec::Encode(state);
  // The closing bracket is left off so that a bad step can follow. The steps drop ann, set bob's
  // status at his new index 0, add a second player at index 1 and set the owner, so a path is read
  // against the list as the steps before it left it.
  const std::string good = R"([["remove", [], 1, 0], ["set", [1, 0], [5, "int32", -2]],
    ["insert", [], 1, 1, [[6, "boolean", true]]], ["set", [], [3, "string", "bob"]])";
  // The bad step comes after four good ones, so a patch applied step by step would leave their
  // changes behind. 4294967296 is 2^32, too large for 32 bits, and [1, 2] points one past the two
  // players there are by then.
  for (const std::string bad :
       {R"(["set", [], [9, "string", ""]])", R"(["set", [], [3, "int32", 1]])",
        R"(["set", [1, 0], [5, "int32", 4294967296]])", R"(["set", [1, 2], [5, "int32", 1]])",
        R"(["remove", [], 1, -1])", R"(["remove", [], 0, 0])", R"(["insert", [], 1, 0, [7]])",
        R"(["swap", [], 1, 0])", "3"}) {
    EXPECT_THROW(SchemaCodec::ApplyPatch(Json::parse(good + "," + bad + "]"), state), FormatException) << bad;
    EXPECT_EQ(SchemaCodec::Encode(state), before) << bad;
  }
  SchemaCodec::ApplyPatch(Json::parse(good + "]"), state);
  EXPECT_EQ(state.players[0], bob);
  EXPECT_EQ(bob->status, -2);
  EXPECT_TRUE(state.players[1]->isAI);
}

TEST_F(RoomTest, OutlivesBadFramesAndFailingHandlersAndResyncs) {
  // After a good state come an empty frame, a byte that MessagePack never uses, 100,000 arrays
  // nested in one another, an array that claims 4,294,967,295 elements and has none, a message
  // without a kind, and a removal from a list without players. That last one leads to a resync,
  // and until the new state comes the "stale" patch must be skipped.
  Serve({Frame(R"(["state", [[3, "string", "ann"]]])"),
         {},
         {0xC1},
         Bytes(100'000, 0x91),
         {0xDD, 0xFF, 0xFF, 0xFF, 0xFF},
         Frame(R"(["message"])"),
         Frame(R"(["patch", [["remove", [], 1, 0]]])"),
         Frame(R"(["patch", [["set", [], [3, "string", "stale"]]]])")},
        [](Peer& peer, const Json& frame) {
          if (frame[0] == "resync") peer.SendBytes(Frame(R"(["state", [[3, "string", "bob"]]])"));
          peer.Close(4005);
        });
  std::vector<std::string> owners;
  // Nobody holds the room from here on.
  Join()->OnStateChange.Add([&](const std::shared_ptr<GameGroupState>& state, bool isFirst) {
    owners.push_back(state->owner);
    // Throwing only once shows that the exception ends up in the log and that the next state still
    // reaches this handler.
    if (isFirst) throw IOException("From a handler");
  });
  WaitFor([&] { return closeCode != 0; });
  EXPECT_EQ(closeCode, 4005);
  EXPECT_THAT(owners, ElementsAre("ann", "bob"));
  // Six are the four frames that cannot be read, the message without a kind and the patch that
  // does not apply. The skipped patch adds none.
  EXPECT_EQ(errors, std::vector(6, RoomHandle::kBadFrame));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("From a handler")));
}

TEST_F(RoomTest, AsksAgainOnceForEachStateThatApplied) {
  const std::string bad = R"(["state", [[3, "int32", 1]]])";
  struct Heard {
    std::atomic<int> resyncs = 0;
    std::atomic<bool> isPinged = false;
  };
  const auto heard = std::make_shared<Heard>();
  // Two states that cannot be read ask once; one after a state that applied asks again.
  Serve({Frame(bad), Frame(R"(["patch", [["set", [], [3, "string", "x"]]]])"), Frame(bad)},
        [heard, bad](Peer& peer, const Json& frame) {
          if (frame[0] == "message") heard->isPinged = true;
          if (frame[0] != "resync") return;
          // The first request gets a state that applies and then one that does not, which must
          // bring a second request. That one gets only a good state, so nothing is left to ask
          // for.
          if (const int resyncs = ++heard->resyncs; resyncs == 1) {
            peer.SendBytes(Frame(R"(["state", [[3, "string", "bob"]]])"));
            peer.SendBytes(Frame(bad));
          } else if (resyncs == 2) {
            peer.SendBytes(Frame(R"(["state", [[3, "string", "carol"]]])"));
          }
        });
  const auto room = Join();
  std::vector<std::string> owners;
  room->OnStateChange.Add(
      [&](const std::shared_ptr<GameGroupState>& state, bool) { owners.push_back(state->owner); });
  WaitFor([&] { return room->state()->owner == "carol"; }, 10);
  // The server hears the ping after any request that came before it.
  Await(room->Send("ping"));
  WaitFor([&] { return heard->isPinged.load(); });
  EXPECT_EQ(heard->resyncs, 2);
  EXPECT_THAT(owners, ElementsAre("bob", "carol"));
  // Two unreadable states come before "bob" and one after; the patch between the first two is
  // skipped without an error.
  EXPECT_EQ(errors, std::vector(3, RoomHandle::kBadFrame));
}

/// A payload that is a number.
struct Numbered {
  static Numbered Read(const Json& payload) { return {payload.get<int>()}; }
  int number = 0;
};

TEST_F(RoomTest, AFloodIsHandledInOrderAFewMessagesAFrameAndEachUnhandledKindIsLoggedOnce) {
  constexpr int kMessages = 2500;
  // More than the 64 kinds that get a log line of their own, so k64 to k69 fall under one closing
  // line. With 2,500 messages over 70 kinds, each kind comes at least 35 times and must still be
  // logged once.
  constexpr int kKinds = 70;
  std::vector<Bytes> frames;
  for (int i = 0; i < kMessages; ++i) {
    frames.push_back(Json::to_msgpack(Json::array({"message", "n", i})));
    frames.push_back(Json::to_msgpack(Json::array({"message", fmt::format("k{}", i % kKinds)})));
  }
  frames.push_back(Frame(R"(["message", "last", 0])"));
  Serve(frames);
  const auto room = Join();
  std::vector<int> numbers;
  room->OnMessage<Numbered>("n", [&](const Numbered& each) { numbers.push_back(each.number); });
  bool isOver = false;
  room->OnMessage<Numbered>("last", [&](const Numbered&) { isOver = true; });
  // Everything has arrived before the first frame that handles it.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  int steps = 0;
  while (!isOver && steps < 100) {
    const std::size_t before = numbers.size();
    Step();
    ++steps;
    // Each of these comes with one that nothing handles.
    EXPECT_LE(numbers.size() - before, 500U) << "A frame handled more than 1,000 messages.";
  }
  // At no more than 1,000 a frame, the 5,001 messages cannot be through in four steps.
  EXPECT_GE(steps, 5);
  std::vector<int> inOrder(kMessages);
  std::iota(inOrder.begin(), inOrder.end(), 0);
  EXPECT_EQ(numbers, inOrder);

  std::vector<std::string> unhandled = Logged(LogType::Warning);
  EXPECT_EQ(std::ranges::count(unhandled, "Nothing handles the room message \"k0\"."), 1);
  EXPECT_EQ(
      std::ranges::count_if(unhandled, [](const std::string& line) { return line.starts_with("Nothing"); }),
      64);
  EXPECT_EQ(unhandled.back(),
            "Room id has more kinds of messages that nothing handles, which are not named.");
  EXPECT_THAT(unhandled, SizeIs(65));
}

TEST_F(RoomTest, WhatARefusingServerSendsIsNotRead) {
  server.Route("/room", [](const backend::Request& request) {
    return Peer::Upgrade(request, {[](const std::shared_ptr<Peer>& peer) {
                           peer->Send(Json::array({"state", Json::array()}));
                           for (int i = 0; i < 14; ++i) peer->Send(Json::array({"error", 1, "late"}));
                         }});
  });
  EXPECT_THAT([&] { Join(); },
              ThrowsMessage<IOException>("The server did not begin by admitting the player."));
  Step(10);
  EXPECT_THAT(Logged(LogType::Warning), IsEmpty());
}

TEST_F(RoomTest, BoundsMessagesBothWays) {
  client.maxMessageSize = 100;
  Serve({}, [](Peer& peer, const Json&) { peer.SendBytes(Bytes(101)); });
  const auto room = Join();
  // The text alone fills the 100 bytes, and the kind and the array around it go over. The refusal
  // must leave the room open, as the next send shows.
  EXPECT_THROW(Await(room->Send("big", std::string(100, 'x'))), IOException);
  Await(room->Send("small"));
  WaitFor([&] { return closeCode != 0; });
  EXPECT_EQ(closeCode, 1009);
  EXPECT_THROW(Await(room->Send("late")), IOException);
}

TEST_F(RoomTest, KeepAliveFindsADeadPeer) {
  // Never set. Its destructor makes the future ready, which releases the server's sleeping handler
  // at the end of the test, before the fixture takes the server down.
  std::promise<void> wake;
  client.keepAliveSeconds = 1;
  Serve({}, [asleep = wake.get_future().share()](Peer&, const Json&) { asleep.wait(); });
  const auto room = Join();
  room->Send("sleep");
  WaitFor([&] { return closeCode != 0; });
  EXPECT_EQ(closeCode, 1006);
  EXPECT_EQ(room->connection()->state(), RoomConnection::State::Closed);
  EXPECT_NE(room->connection()->lastCloseError(), "");
}

TEST_F(RoomTest, AMessageThatHasBegunMustKeepUpThePace) {
  client.keepAliveSeconds = 1;
  server.Route("/room", [](const backend::Request& request) {
    return backend::Reply{.takeOver = [request](int socket) {
      // Its own frames, after the handshake: one whole, and then 1 MB announced and sent 10 bytes a second.
      const auto trickle = [socket](const std::shared_ptr<Peer>&) {
        const Bytes joined = Frame(R"(["joined"])");
        // 0x82 starts a whole binary frame, and the next byte is its length, here 8; one byte can
        // only say this below 126. In the second header, 127 announces eight bytes of length, and
        // 0x0F4240 is 1,000,000.
        Bytes frames{0x82, static_cast<std::uint8_t>(joined.size())};
        frames.insert(frames.end(), joined.begin(), joined.end());
        frames.insert(frames.end(), {0x82, 127, 0, 0, 0, 0, 0, 0x0F, 0x42, 0x40});
        // With MSG_NOSIGNAL, a send on a closed connection fails and ends the loop; without it, a
        // SIGPIPE could end the test process.
        bool isOpen = send(socket, frames.data(), frames.size(), MSG_NOSIGNAL) > 0;
        // Ten bytes arrive within each keep-alive second, so the connection is never silent and
        // only its pace can give it away. The loop gives up after about 30 seconds.
        for (int i = 0; isOpen && i < 300; ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          isOpen = send(socket, "\x90", 1, MSG_NOSIGNAL) > 0;
        }
      };
      Peer::Upgrade(request, {trickle}).takeOver(socket);
    }};
  });
  Join();
  WaitFor([&] { return closeCode != 0; }, 10);
  EXPECT_EQ(closeCode, 1006);
}

TEST_F(RoomTest, SpeaksOnlyToATrustedServerOfTheRightName) {
  backend::Server secure(backend::Server::Security::Tls);
  secure.KeepRequests();
  client = RoomClient(secure.url());
  EXPECT_THAT([&] { Join(); }, ThrowsMessage<IOException>(HasSubstr("certificate")));
  Certificates::AddAuthority(secure.certificate());
  client = RoomClient("wss://localhost" + secure.url().substr(secure.url().rfind(':')));
  EXPECT_THAT([&] { Join(); }, ThrowsMessage<IOException>(HasSubstr("certificate")));
  EXPECT_THAT(secure.requests(), IsEmpty());

  // This server has no rooms, but the request now reaches it.
  client = RoomClient(secure.url());
  EXPECT_THROW(Join(), IOException);
  EXPECT_THAT(secure.requests(), SizeIs(1));
}

}  // namespace
}  // namespace korvane::test
