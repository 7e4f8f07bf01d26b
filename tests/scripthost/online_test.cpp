/*
 * Lets a script act as a client of a backend that runs within the test. `Run` awaits the task that
 * a script method returns, and `LinesUntil` waits for what arrives afterwards, as messages from
 * the server may come later than the end of the call.
 */
#include "korvane/platform/core/encoding.h"
#include "sample/backend/room_service.h"
#include "tests/support/script/script_test.h"

namespace korvane::test {
namespace {

class ScriptOnlineTest : public ScriptTest {
 protected:
  // With frame time stopped, nothing times out on a busy machine.
  ScriptOnlineTest() { Time::setTimeScale(0); }

  template <class... Args>
  void Run(const std::string& method, const Args&... args) {
    Await(CallScript<Task<>>(guest, method, args...));
  }

  /// The lines that the script logs, up to and with `last`.
  std::vector<std::string> LinesUntil(const std::string& last) {
    // `last` must be the newest line when the log is looked at, so it has to name the final line
    // that a step produces.
    WaitFor([&] { return !Logged(LogType::Log).empty() && Logged(LogType::Log).back() == last; });
    return TakeLines();
  }

  backend::Server server;
  // Declared after `server`, which it refers to, and so destroyed before it.
  backend::RoomService rooms{server};
  const ScriptObject guest = NewScriptObject("Online.Guest");
};

TEST_F(ScriptOnlineTest, FollowsAGroupIntoAMatchAndTalksThere) {
  Run("FormGroup", server.url(), rooms.SignIn("ann"));
  LinesUntil("saw Anna,AI");

  Run("Match");
  EXPECT_THAT(LinesUntil("Succeed"), ElementsAre("Started", "Succeed"));

  Run("Say", std::string("你好"));
  EXPECT_THAT(LinesUntil("heard too"), ElementsAre("heard 你好", "heard too"));
  CallScript(guest, "Unsubscribe");
  Run("Say", std::string("again"));
  EXPECT_THAT(LinesUntil("heard again"), ElementsAre("heard again"));
}

TEST_F(ScriptOnlineTest, SignsInOverHttpAndIntroducesItselfToTheLobby) {
  server.KeepRequests();
  Run("SayInLobby", server.url());
  LinesUntil("heard all");
  // The bytes are a protobuf message: 10 is field 1 with a length, 2 the length, and then the text
  // `me`.
  EXPECT_EQ(server.requests().back().headers.at("userinfo"), Encoding::ToBase64(Bytes{10, 2, 'm', 'e'}));
}

TEST_F(ScriptOnlineTest, SetsAndReadsTheNetworkClock) {
  // Takes 41 bits, so a pass through a 32-bit number would change it.
  constexpr std::int64_t kMoment = 1'700'000'000'123;
  EXPECT_EQ(CallScript<std::int64_t>(guest, "CalibrateClock", kMoment), kMoment);
}

}  // namespace
}  // namespace korvane::test
