#include "korvane/online/services/network_state_checker.h"

#include <utility>

#include "korvane/platform/async/timers.h"
#include "korvane/platform/core/application.h"
#include "korvane/platform/device/device.h"

namespace korvane {
namespace {

NetworkState Observe() {
  if (!Application::isMobilePlatform()) return NetworkState::Connected;
  switch (Device::current().reachability()) {
    case Reachability::NotReachable:
      return NetworkState::Disconnect;
    case Reachability::ViaCarrierData:
      return NetworkState::ConnectedViaCarrierData;
    case Reachability::ViaLocalNetwork:
      return NetworkState::Connected;
  }
  return NetworkState::None;
}

}  // namespace

void NetworkStateChecker::OnInit() {
  const Subscription timer = Timers::Every(1, [](std::int64_t) { Poll(); }, TimeBase::Unscaled);
  Application::onQuit.Add([timer] { timer.Dispose(); });
}

void NetworkStateChecker::Poll() {
  const NetworkState old = std::exchange(s_State, Observe());
  if (s_State == old) return;
  if (s_State == NetworkState::Disconnect) OnDisconncet.Invoke();
  if (old == NetworkState::Disconnect) OnConncet.Invoke();
}

}  // namespace korvane
