#pragma once

#include "korvane/platform/core/concurrent_event.h"

namespace korvane {

enum class NetworkState { None = -1, Disconnect, Connected, ConnectedViaCarrierData };

/// Looks at the device's reachability once a second. Its events may be subscribed from any
/// thread; everything else, their handlers included, is on the main one.
class NetworkStateChecker {
 public:
  static inline ConcurrentEvent<> OnDisconncet;
  /// Only after a loss.
  static inline ConcurrentEvent<> OnConncet;

  /// The start-up hook.
  static void OnInit();
  /// `None` until the first look.
  static NetworkState currentNetworkState() { return s_State; }

 private:
  static void Poll();

  static inline NetworkState s_State = NetworkState::None;
};

}  // namespace korvane
