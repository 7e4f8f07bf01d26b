/*
 * Manages the seats of a room and keeps its clients up to date. `Sync` encodes the fields and
 * seats into one JSON state, compares it with the previous one and broadcasts the difference as a
 * patch. `SendState` gives a peer that stored state, from which later patches continue.
 */
#include "sample/backend/room.h"

#include "korvane/platform/rooms/schema_codec.h"

namespace korvane::backend {
namespace {

using Json = nlohmann::json;

constexpr int kPlayers = 1;
/// Where a field, which is an index, a tag and a value, has its value.
constexpr int kValue = 2;

// Fields are compared by position, so both sides must list the same ones in the same order. Arrays
// are skipped, as `Difference` handles the players one by one.
void AddChangedFields(Json& patch, const Json& path, const Json& before, const Json& after) {
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] != before[i] && !after[i][kValue].is_array())
      patch.push_back(Json::array({"set", path, after[i]}));
  }
}

/// Players keep their order, and are known by their first field.
Json Difference(const Json& before, const Json& after) {
  const Json root = Json::array();
  const Json& players = after[kPlayers][kValue];
  Json patch = Json::array();
  AddChangedFields(patch, root, before, after);
  std::size_t at = 0;
  // `at` is the position in the client's list as patched so far, so a removal does not advance it.
  // From A, B, C to A, C, D: A stays, B is removed at 1, C is then at 1, and D is inserted at 2.
  for (const Json& old : before[kPlayers][kValue]) {
    if (at < players.size() && players[at][0] == old[0]) {
      AddChangedFields(patch, Json::array({kPlayers, at}), old, players[at]);
      ++at;
    } else {
      patch.push_back(Json::array({"remove", root, kPlayers, at}));
    }
  }
  for (; at < players.size(); ++at) patch.push_back(Json::array({"insert", root, kPlayers, at, players[at]}));
  return patch;
}

}  // namespace

Seat* Room::Find(const std::string& uid) {
  const auto seat =
      std::find_if(seats.begin(), seats.end(), [&](const Seat& each) { return each.uid == uid; });
  return seat == seats.end() ? nullptr : &*seat;
}

// `uid` is a copy because a caller may pass the `uid` of the very seat that is erased here.
void Room::Remove(std::string uid, int code) {
  if (const Seat* seat = Find(uid); seat && seat->peer) seat->peer->Close(code);
  std::erase_if(seats, [&](const Seat& seat) { return seat.uid == uid; });
  const auto human = std::find_if(seats.begin(), seats.end(), [](const Seat& seat) { return !seat.isAI; });
  // No human is left, so the computer players go too.
  if (human == seats.end()) return seats.clear();
  // The first human in seat order takes over.
  if (owner == uid) owner = human->uid;
}

Json Room::Reservation(const Seat& seat) const {
  return {{"code", 1},
          {"room", {{"name", name}, {"processId", "dev"}, {"roomId", id}}},
          {"sessionId", seat.sessionId}};
}

void Room::Broadcast(const Json& frame) const {
  for (const Seat& seat : seats) {
    // A seat without a connection has no peer.
    if (seat.peer) seat.peer->Send(frame);
  }
}

void Room::Sync() {
  if (name == kLobby) return;
  GameGroupState group;
  group.groupId = id;
  group.owner = owner;
  GameRoomState match;
  match.version = "1";
  group.customData = match.customData = customData;
  Json state = name == kGroup ? SchemaCodec::Encode(group) : SchemaCodec::Encode(match);
  // Both records have their player list at the same index, so one line serves groups and matches.
  for (Seat& seat : seats) state[kPlayers][kValue].push_back(SchemaCodec::Encode(seat));

  // The first call has nothing to compare with and only stores the state. An unchanged state sends
  // nothing.
  if (!m_State.is_null() && state != m_State) Broadcast(Json::array({"patch", Difference(m_State, state)}));
  m_State = std::move(state);
}

void Room::SendState(Peer& peer) const {
  if (name != kLobby) peer.Send(Json::array({"state", m_State}));
}

}  // namespace korvane::backend
