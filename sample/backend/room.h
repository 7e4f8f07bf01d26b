#pragma once

#include <nlohmann/json.hpp>

#include "korvane/online/protobuf/records.h"
#include "sample/backend/peer.h"

namespace korvane::backend {

/// A player's place in a room. It outlasts a lost connection.
struct Seat : GamePlayer {
  std::shared_ptr<Peer> peer;
};

/// A lobby, a party group or a match room of the backend. Change its fields, then call `Sync`.
class Room {
 public:
  static constexpr auto kLobby = "lobby";
  static constexpr auto kGroup = "game_group";
  static constexpr auto kMatch = "game_room";

  Seat* Find(const std::string& uid);
  /// Closes the player's connection with `code`, and passes the ownership on. Computer players do not stay
  /// alone.
  void Remove(std::string uid, int code);
  nlohmann::json Reservation(const Seat& seat) const;

  void Broadcast(const nlohmann::json& frame) const;
  /// Sends what has changed since the last call.
  void Sync();
  /// The whole state as of the last `Sync`.
  void SendState(Peer& peer) const;

  std::string name;
  std::string id;
  std::size_t maxPlayers = 8;
  std::string customData;
  std::string owner;
  std::vector<Seat> seats;
  bool isMatchmaking = false;

 private:
  nlohmann::json m_State;
};

}  // namespace korvane::backend
