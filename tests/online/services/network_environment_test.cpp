/*
 * Tests how the game learns about its surroundings: whether the network is there, what time it is,
 * and where a server on the local network is. Device state and the test clock are changed by hand,
 * while the time service and the discovery responder are real local servers. Some tests work from
 * several threads or race the clock's background tick, to show that no handler and no calibration
 * gets lost.
 */
#include <thread>

#include "korvane/online/services/lan_server_discovery.h"
#include "korvane/online/services/network_date_time_offset.h"
#include "korvane/online/services/network_state_checker.h"
#include "korvane/platform/net/udp.h"
#include "sample/backend/site.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

using NetworkEnvironmentTest = EngineTest;
using Clock = NetworkDateTimeOffset;

TEST_F(NetworkEnvironmentTest, OnlyLossAndReturnAreRaised) {
  app.isMobilePlatform = true;
  Application::Configure(app);
  std::string raised;
  NetworkStateChecker::OnDisconncet.Add([&] { raised += '-'; });
  NetworkStateChecker::OnConncet.Add([&] { raised += '+'; });
  NetworkStateChecker::OnInit();
  using enum Reachability;
  // The first network is the starting state and raises nothing, the loss raises one '-' although
  // it is seen twice, and the return one '+'. The change to carrier data raises nothing, yet
  // currentNetworkState follows it.
  for (const auto network : {ViaLocalNetwork, NotReachable, NotReachable, ViaLocalNetwork, ViaCarrierData}) {
    device->network = network;
    Advance(1.1f);
  }
  EXPECT_EQ(raised, "-+");
  EXPECT_EQ(NetworkStateChecker::currentNetworkState(), NetworkState::ConnectedViaCarrierData);
}

TEST_F(NetworkEnvironmentTest, OtherThreadsMaySubscribeWhileEventsAreRaised) {
  constexpr int kThreads = 4;
  constexpr int kHandlers = 200;
  app.isMobilePlatform = true;
  Application::Configure(app);
  NetworkStateChecker::OnInit();
  const auto loseAndRegain = [&] {
    for (const auto network : {Reachability::NotReachable, Reachability::ViaLocalNetwork}) {
      device->network = network;
      Advance(1.1f);
    }
  };

  int calls = 0;
  std::atomic<int> finished = 0;
  std::vector<std::jthread> threads(kThreads);
  for (std::jthread& thread : threads) {
    thread = std::jthread([&] {
      for (int i = 0; i < kHandlers; ++i) {
        // The same Action goes to both events and is removed from one of them, so at the end
        // OnConncet has every handler and OnDisconncet has none of them.
        const Action<> handler = [&] { ++calls; };
        NetworkStateChecker::OnDisconncet.Add(handler);
        NetworkStateChecker::OnConncet.Add(handler);
        NetworkStateChecker::OnDisconncet.Remove(handler);
      }
      ++finished;
    });
  }
  while (finished < kThreads) loseAndRegain();
  // The count so far depends on how the threads ran. With all of them finished, one more loss and
  // return must give exactly 4 * 200 = 800 calls, from OnConncet alone.
  calls = 0;
  loseAndRegain();
  EXPECT_EQ(calls, kThreads * kHandlers);
}

TEST_F(NetworkEnvironmentTest, TheClockFollowsTheServiceAndCalibrations) {
  // No time service answers yet, so the local time is used and one warning is logged.
  EXPECT_GE(Await(Clock::GetNetworkDateTimeAsync()).unixMilliseconds, TestClock::kStart);
  EXPECT_THAT(Logged(LogType::Warning), SizeIs(1));
  backend::Server server;
  server.Route("/rest/api3.do", backend::Reply{.body = R"({"data": {"t": "5000"}})"});
  app.deployment.timeServiceUrl = server.url();
  Application::Configure(app);
  Await(Clock::Init());
  EXPECT_NEAR(Clock::timestamp(), 5000, 2000);
  Clock::CalibrateCurrentDateTime(90'000);
  // A calibration to 0 changes nothing, as the time stays above 90,000 below, whereas INT64_MAX is
  // refused with an exception.
  Clock::CalibrateCurrentDateTime(0);
  EXPECT_THROW(Clock::CalibrateCurrentDateTime(INT64_MAX), ArgumentException);
  WaitFor([] { return Clock::timestamp() > 90'000; }, 5);
  EXPECT_LT(Clock::timestamp(), 100'000);
}

TEST_F(NetworkEnvironmentTest, TheServiceMayEndInASlashAndAFailureSaysWhereAndWhy) {
  constexpr std::int64_t kServed = 5000;
  backend::Server server;
  const auto ask = [&](const std::string& url) {
    app.deployment.timeServiceUrl = url;
    Application::Configure(app);
    return Await(Clock::GetNetworkDateTimeAsync()).unixMilliseconds;
  };
  server.Route("/rest/api3.do", backend::Reply{.body = R"({"data": {"t": "5000"}})"});
  EXPECT_EQ(ask(server.url()), kServed);
  EXPECT_EQ(ask(server.url() + "/"), kServed);
  EXPECT_THAT(Logged(LogType::Warning), IsEmpty());

  const std::string asked = server.url() + "/rest/api3.do?api=mtop.common.getTimestamp: ";
  const std::pair<backend::Reply, std::string> failures[] = {
      {{.status = 404}, "The time service answered 404."},
      {{.body = R"({"data": {}})"}, "The reply has no data.t."},
      {{.body = R"({"data": {"t": "soon"}})"}, "Malformed JSON"},
      {{.body = R"({"data": {"t": "-1"}})"}, "The time is below 1."},
      {{.body = R"({"data": {"t": 0.5}})"}, "The time is below 1."},
  };
  for (const auto& [reply, reason] : failures) {
    server.Route("/rest/api3.do", reply);
    // A failure gives the local time instead of an exception, so the only trace of it is the
    // warning, which names the URL asked and the reason.
    EXPECT_NE(ask(server.url()), kServed);
    EXPECT_THAT(Logged(LogType::Warning).back(),
                StartsWith("网络时间获取失败,使用本地时间 " + asked + reason));
  }
  EXPECT_THAT(Logged(LogType::Warning), SizeIs(std::size(failures)));
}

TEST_F(NetworkEnvironmentTest, NoCalibrationIsLostToATick) {
  Await(Clock::Init());
  // The tick now has years to catch up on, and runs without a pause.
  clock->seconds += 1e9;
  constexpr std::int64_t kApart = 100'000'000'000;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  for (std::int64_t round = 0; std::chrono::steady_clock::now() < end; ++round) {
    const std::int64_t stamp = (round % 1000 + 1) * kApart;
    Clock::CalibrateCurrentDateTime(stamp);
    // The next tick shows which value it started from.
    while (Clock::timestamp() == stamp) std::this_thread::yield();
    // Stamps lie kApart from each other, so a difference between 0 and kApart proves that the tick
    // started from this stamp. Had a tick written over the calibration to 2 * kApart, the time
    // would still be near kApart and the difference negative. Ticks add whole seconds, hence the
    // remainder of 0.
    const std::int64_t ticked = Clock::timestamp() - stamp;
    ASSERT_TRUE(ticked > 0 && ticked < kApart && ticked % 1000 == 0) << ticked;
  }
}

TEST_F(NetworkEnvironmentTest, OverlappingDiscoveriesEachFindTheServer) {
  UdpClient::broadcastAddress = "127.255.255.255";
  const backend::DiscoveryResponder responder;
  // Still under way when the second discovery starts on the same port, so neither may take the
  // other's answer or block its socket.
  const auto first = LanServerDiscovery::DiscoveryAsync(responder.port(), "fallback");
  EXPECT_EQ(Await(LanServerDiscovery::DiscoveryAsync(responder.port(), "fallback")), "127.0.0.1");
  EXPECT_EQ(Await(first), "127.0.0.1");
  EXPECT_THAT(Logged(LogType::Log), Contains("内网服务器检索成功 IP：127.0.0.1").Times(2));
}

TEST_F(NetworkEnvironmentTest, UnansweredDiscoveryFallsBack) {
  UdpClient::broadcastAddress = "127.255.255.255";
  const auto found = LanServerDiscovery::DiscoveryAsync(9, "fallback");
  // Nothing answers on this port. The fallback comes after five seconds: not yet at 4.9, but at
  // 5.1.
  Advance(4.9f);
  EXPECT_FALSE(found.isDone());
  Advance(0.2f);
  EXPECT_EQ(found.result(), "fallback");
}

}  // namespace
}  // namespace korvane::test
