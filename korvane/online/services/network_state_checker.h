#pragma once

#include "korvane/platform/core/event.h"

namespace korvane {

enum class NetworkState { None = -1, Disconnect, Connected, ConnectedViaCarrierData };

/// Looks at the device's reachability once a second. Use it on the main thread.
class NetworkStateChecker {
 public:
  static inline Event<> OnDisconncet;
  /// Only after a loss.
  static inline Event<> OnConncet;

  /// The start-up hook.
  static void OnInit();
  /// `None` until the first look.
  static NetworkState currentNetworkState() { return s_State; }

 private:
  static void Poll();

  static inline NetworkState s_State = NetworkState::None;
};

}  // namespace korvane
