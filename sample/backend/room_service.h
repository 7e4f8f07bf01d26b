#pragma once

#include "sample/backend/server.h"

namespace korvane::backend {

/// Stands in for the lobby server and the game server, both at the server's URL.
///
/// Every room relays "data" to all its players, the sender included. A group of two or more, computer players
/// counted, is matched with itself at once; a lone player waits for another.
///
/// A request to "/signIn" makes a guest account, and is answered with {"code": 1, "data": {"token": ...}}.
class RoomService {
 public:
  /// Close codes.
  static constexpr int kRefused = 4000, kKicked = 4001, kReplaced = 4002;

  explicit RoomService(Server& server);

  /// Gives a new bearer token for the player.
  std::string SignIn(const std::string& uid);
  /// Cuts the player's connections, as a failing network does. The seats are kept.
  void DropConnections(const std::string& uid);

 private:
  class World;
  std::shared_ptr<World> m_World;
};

}  // namespace korvane::backend
