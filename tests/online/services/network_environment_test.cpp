#include "korvane/online/services/lan_server_discovery.h"
#include "korvane/online/services/network_date_time_offset.h"
#include "korvane/online/services/network_state_checker.h"
#include "korvane/platform/net/udp.h"
#include "sample/backend/server.h"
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
  for (const auto network : {ViaLocalNetwork, NotReachable, NotReachable, ViaLocalNetwork, ViaCarrierData}) {
    device->network = network;
    Advance(1.1f);
  }
  EXPECT_EQ(raised, "-+");
  EXPECT_EQ(NetworkStateChecker::currentNetworkState(), NetworkState::ConnectedViaCarrierData);
}

TEST_F(NetworkEnvironmentTest, TheClockFollowsTheServiceAndCalibrations) {
  EXPECT_GE(Await(Clock::GetNetworkDateTimeAsync()).unixMilliseconds, TestClock::kStart);
  EXPECT_THAT(Logged(LogType::Warning), SizeIs(1));
  backend::Server server;
  server.Route("/rest/api3.do", backend::Reply{.body = R"({"data": {"t": "5000"}})"});
  app.deployment.timeServiceUrl = server.url();
  Application::Configure(app);
  Await(Clock::Init());
  EXPECT_NEAR(Clock::timestamp(), 5000, 2000);
  Clock::CalibrateCurrentDateTime(90'000);
  Clock::CalibrateCurrentDateTime(0);
  EXPECT_THROW(Clock::CalibrateCurrentDateTime(INT64_MAX), ArgumentException);
  WaitFor([] { return Clock::timestamp() > 90'000; }, 5);
  EXPECT_LT(Clock::timestamp(), 100'000);
}

TEST_F(NetworkEnvironmentTest, UnansweredDiscoveryFallsBack) {
  UdpClient::broadcastAddress = "127.255.255.255";
  const auto found = LanServerDiscovery::DiscoveryAsync(9, "fallback");
  Advance(4.9f);
  EXPECT_FALSE(found.isDone());
  Advance(0.2f);
  EXPECT_EQ(found.result(), "fallback");
}

}  // namespace
}  // namespace korvane::test
