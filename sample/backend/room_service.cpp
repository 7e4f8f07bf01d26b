/*
 * Answers sign-in, session and seat requests over HTTP and relays room messages over WebSocket,
 * all against one World kept in memory. A player gets a token, reserves a seat, and then opens
 * "/room" with the ids of that room and session, where Admit ties the connection to the seat. From
 * then on Receive takes each frame, and either relays it or changes the room and syncs it. The
 * routes and the connection callbacks share the World, and lock its mutex before they touch it.
 */
#include "sample/backend/room_service.h"

#include <mutex>

#include "korvane/platform/core/encoding.h"
#include "korvane/platform/crypto/digest.h"
#include "korvane/platform/rooms/schema_codec.h"
#include "korvane/platform/rooms/wire.h"
#include "sample/backend/room.h"

namespace korvane::backend {
namespace {

using Json = nlohmann::json;

constexpr int kNormalClosure = 1000;
constexpr int kForbidden = 403;
constexpr int kTokenBytes = 16;
enum Matchmaking { kFailed, kSucceed, kStarted, kAlreadyInGame };

// Gives two hex digits for each byte: 12 for the default of 6 bytes, and 32 for a token of 16.
std::string NewId(int bytes = 6) { return Encoding::ToHex(SecureRandomBytes(bytes)); }

Json Refusal(const std::string& reason) { return {{"code", 0}, {"msg", reason}}; }
Json Success(Json data) { return {{"code", 1}, {"data", std::move(data)}}; }

// Also sets the group's waiting flag: only kStarted leaves it on, so announcing any other code
// takes the group out of the search.
void Announce(Room& group, Matchmaking code, const std::string& error = "") {
  group.isMatchmaking = code == kStarted;
  group.Broadcast(Json::array({"message", "matchmaking", {{"code", code}, {"error", error}}}));
}

// The "&" put in front lets the first parameter match like the others, and keeps a key from
// matching the end of a longer one. In "roomId=ab&t=1", "roomId" is found at 0, so its value
// starts at 0 + 6 + 2 = 8 and ends before the next "&". A missing key gives "", and nothing is
// percent-decoded.
std::string QueryValue(const Request& request, const std::string& key) {
  const std::string query = "&" + request.query;
  const std::size_t found = query.find("&" + key + "=");
  if (found == query.npos) return "";
  const std::size_t start = found + key.size() + 2;
  return query.substr(start, query.find('&', start) - start);
}

}  // namespace

/// All players and rooms. Whoever calls in holds `mutex`.
class RoomService::World {
 public:
  /// Empty for a request without a valid token.
  std::string PlayerOf(const Request& request) {
    const auto header = request.headers.find("authorization");
    // The whole header value is the key, "Bearer " included, as NewToken stores it. A missing
    // header and an unknown token both end up as players.end().
    const auto player = header == request.headers.end() ? players.end() : players.find(header->second);
    return player == players.end() ? "" : player->second;
  }

  // Earlier tokens of the same player stay valid, since nothing removes an entry from `players`.
  std::string NewToken(const std::string& uid) {
    const std::string token = NewId(kTokenBytes);
    players["Bearer " + token] = uid;
    return token;
  }

  Json Session(const std::string& uid, const Request&) {
    return Success(
        {{"uid", uid}, {"groupId", RoomOf(uid, Room::kGroup)}, {"roomId", RoomOf(uid, Room::kMatch)}});
  }

  // The lobby is made at its first use, under its own name as the id. Receive erases it once it is
  // empty, and the next request makes it again, which is why its fields are set each time.
  Json ReserveLobby(const std::string& uid, const Request&) {
    Room& lobby = rooms[Room::kLobby];
    lobby.name = lobby.id = Room::kLobby;
    lobby.maxPlayers = SIZE_MAX;
    return Reserve(lobby, uid, Json::object());
  }

  // The body holds "options" and either "join" with a room's id or "create" with a kind of room.
  // Malformed JSON or missing "options" throws, which ends the connection without a reply.
  Json ReserveSeat(const std::string& uid, const Request& request) {
    const Json body = Json::parse(request.body);
    const Json& options = body.at("options");
    if (body.contains("join")) {
      const auto room = rooms.find(TextAt(body, "join"));
      return room == rooms.end() ? Refusal("There is no such room.") : Reserve(room->second, uid, options);
    }
    const std::string name = TextAt(body, "create");
    if (name != Room::kGroup && name != Room::kMatch) return Refusal("There is no such kind of room.");
    Room& room = NewRoom(name, TextAt(options, "gameCustomData"));
    room.owner = uid;
    // A missing value gives 8, 0 gives 1 and 20 gives 8.
    room.maxPlayers = std::clamp(options.value("maxPlayers", 8), 1, 8);
    return Reserve(room, uid, options);
  }

  void Admit(const std::string& uid, const Request& request, const std::shared_ptr<Peer>& peer) {
    const auto room = rooms.find(QueryValue(request, "roomId"));
    Seat* seat = room == rooms.end() ? nullptr : room->second.Find(uid);
    if (!seat || seat->sessionId != QueryValue(request, "sessionId")) {
      peer->Send(Json::array({"error", kForbidden, "The seat is not yours."}));
      return peer->Close(kRefused);
    }
    // The old peer is taken out of the seat before it is closed, so the end of that connection
    // fails the peer check in Receive and cannot mark the returned player offline.
    if (const auto earlier = std::exchange(seat->peer, nullptr)) earlier->Close(kReplaced);
    seat->isOnline = true;
    room->second.Sync();
    // Set only after Sync, so that nothing reaches the new connection through this seat before
    // "joined" and the full state.
    seat->peer = peer;
    peer->Send(Json::array({"joined"}));
    room->second.SendState(*peer);
  }

  /// A null frame stands for the end of the connection.
  void Receive(const std::string& uid, const std::string& roomId, Peer& peer, const Json& frame) {
    // Looked up first because operator[] would create the room.
    if (!rooms.contains(roomId)) return;
    Room& room = rooms[roomId];
    Seat* seat = room.Find(uid);
    // Ignores connections that Admit refused or has since replaced: only the seat's current peer
    // may act for it.
    if (!seat || seat->peer.get() != &peer) return;

    if (frame.is_null()) {
      // The seat and its session id stay, so the player can connect again with the same query.
      seat->peer = nullptr;
      seat->isOnline = false;
    } else if (frame[0] == "leave") {
      room.Remove(uid, kNormalClosure);
    } else if (frame[0] == "resync") {
      room.SendState(peer);
    } else if (frame.at(1) == "data") {
      // Relayed as it came, and returns before the sync and the empty-room check below.
      return room.Broadcast(frame);
    } else if (room.name != Room::kGroup ||
               !Obey(room, *seat, frame[1], frame.size() > 2 ? frame[2] : Json())) {
      peer.Send(Json::array({"error", kForbidden, "The message is not allowed."}));
    }
    room.Sync();
    // Comes last, since `room` refers to nothing once it is erased.
    if (room.seats.empty()) rooms.erase(roomId);
  }

  std::mutex mutex;
  /// Uids, by "Authorization" header.
  std::map<std::string, std::string> players;
  // By room id. A map keeps its elements in place, so the references that Match and StartMatch
  // hold survive the insertion in NewRoom.
  std::map<std::string, Room> rooms;

 private:
  std::string RoomOf(const std::string& uid, const std::string& name) {
    for (auto& [id, room] : rooms) {
      if (room.name == name && room.Find(uid)) return id;
    }
    return "";
  }

  // Leaves the owner and the number of players to the caller.
  Room& NewRoom(const std::string& name, const std::string& customData) {
    const std::string id = NewId();
    Room& room = rooms[id];
    room.name = name;
    room.id = id;
    room.customData = customData;
    return room;
  }

  // A player who already has a seat gets it again, even in a full room, but with a new session id,
  // so the former one no longer passes Admit. Names and custom data that the options leave out
  // keep their values.
  Json Reserve(Room& room, const std::string& uid, const Json& options) {
    Seat* seat = room.Find(uid);
    if (!seat && room.seats.size() >= room.maxPlayers) return Refusal("The room is full.");
    if (!seat) seat = &room.seats.emplace_back();
    seat->uid = uid;
    seat->sessionId = NewId();
    if (room.name == Room::kGroup) seat->groupId = room.id;
    if (options.contains("username")) seat->username = TextAt(options, "username");
    if (options.contains("playerCustomData")) seat->customData = TextAt(options, "playerCustomData");
    return Success(room.Reservation(*seat));
  }

  /// Carries out a group message, and gives false when the sender may not send it.
  bool Obey(Room& group, Seat& sender, const Json& type, const Json& payload) {
    const std::string text = payload.is_string() ? payload.get<std::string>() : "";
    const Seat* target = group.Find(text);
    if (type == "syncPlayerCustomData") {
      sender.customData = text;
    } else if (type == "changePlayerStatus") {
      sender.status = ReadInt32(payload);
    } else if (sender.uid != group.owner) {
      // The two messages above are open to every member; those below are for the owner alone.
      return false;
    } else if (type == "syncGameCustomData") {
      group.customData = text;
    } else if (type == "changeOwner" && target && !target->isAI) {
      group.owner = text;
    } else if (type == "kickPlayer" && target) {
      group.Remove(text, kKicked);
    } else if (type == "dismiss") {
      while (!group.seats.empty()) group.Remove(group.seats[0].uid, kNormalClosure);
    } else if (type == "addAI" && group.seats.size() < group.maxPlayers) {
      AddComputer(group, ReadInt32(payload));
    } else if (type == "cancelMatchmaking") {
      if (group.isMatchmaking) Announce(group, kFailed, "The matchmaking was cancelled.");
    } else if (type == "startMatchmaking" || type == "startGame") {
      Match(group, type == "startMatchmaking");
    } else {
      // Also reached when a known message fails its condition, such as "kickPlayer" for a player
      // who is not here or "addAI" in a full group.
      return false;
    }
    return true;
  }

  static void AddComputer(Room& group, int level) {
    Seat& seat = group.seats.emplace_back();
    seat.uid = "ai-" + NewId();
    seat.username = "Computer";
    seat.groupId = group.id;
    seat.isAI = seat.isOnline = true;
    seat.AILevel = level;
  }

  // Refuses when any member still sits in a match. Otherwise a lone group is marked as waiting and
  // stays so if no other group waits. When a second one asks, it finds the first, and both go into
  // one match that takes the first group's custom data.
  void Match(Room& group, bool needsOpponent) {
    for (const Seat& seat : group.seats) {
      if (!RoomOf(seat.uid, Room::kMatch).empty()) return Announce(group, kAlreadyInGame);
    }
    if (needsOpponent) Announce(group, kStarted);
    if (!needsOpponent || group.seats.size() > 1) return StartMatch({&group});
    for (auto& [id, other] : rooms) {
      if (other.isMatchmaking && id != group.id) return StartMatch({&other, &group});
    }
  }

  void StartMatch(const std::vector<Room*>& groups) {
    Room& match = NewRoom(Room::kMatch, groups[0]->customData);
    for (Room* group : groups) {
      group->isMatchmaking = false;
      for (const Seat& member : group->seats) {
        // The seat is copied, so the group lives on beside the match. The copy starts without a
        // connection and with its own session id, and the member learns of it over the group's
        // connection.
        Seat& seat = match.seats.emplace_back(member);
        seat.peer = nullptr;
        seat.isOnline = seat.isAI;
        seat.sessionId = NewId();
        if (member.peer) member.peer->Send(Json::array({"message", "matchmaking", match.Reservation(seat)}));
      }
    }
    // Makes the match exactly full: Reserve then turns newcomers away, but still serves its
    // members.
    match.maxPlayers = match.seats.size();
  }
};

RoomService::RoomService(Server& server) : m_World(std::make_shared<World>()) {
  // The handlers hold the World themselves, so it lives as long as they do, even after this object
  // is gone.
  const auto world = m_World;
  for (const auto& [path, answer] : {std::pair("/getUserSessionData", &World::Session),
                                     {"/connect", &World::ReserveLobby},
                                     {"/seats", &World::ReserveSeat}}) {
    server.Route(path, [world, answer](const Request& request) -> Reply {
      const std::scoped_lock lock(world->mutex);
      const std::string uid = world->PlayerOf(request);
      return {.body =
                  (uid.empty() ? Refusal("The token is not valid.") : (*world.*answer)(uid, request)).dump()};
    });
  }

  server.Route("/signIn", [world](const Request&) {
    const std::scoped_lock lock(world->mutex);
    return Reply{.body = Success({{"token", world->NewToken("guest-" + NewId())}}).dump()};
  });

  server.Route("/room", [world](const Request& request) {
    const std::scoped_lock lock(world->mutex);
    const std::string uid = world->PlayerOf(request);
    const auto open = [world, uid, request](const std::shared_ptr<Peer>& peer) {
      const std::scoped_lock lock(world->mutex);
      world->Admit(uid, request, peer);
    };
    // Called without a frame it passes null, the end of the connection, so one lambda fits both
    // callbacks.
    const auto receive = [world, uid, roomId = QueryValue(request, "roomId")](Peer& peer,
                                                                              const Json& frame = nullptr) {
      const std::scoped_lock lock(world->mutex);
      world->Receive(uid, roomId, peer, frame);
    };
    return Peer::Upgrade(request, {open, receive, receive});
  });
}

std::string RoomService::SignIn(const std::string& uid) {
  const std::scoped_lock lock(m_World->mutex);
  return m_World->NewToken(uid);
}

void RoomService::DropConnections(const std::string& uid) {
  const std::scoped_lock lock(m_World->mutex);
  for (auto& [id, room] : m_World->rooms) {
    // The seat keeps its peer here; Receive clears it when the end of the connection comes in.
    if (const Seat* seat = room.Find(uid); seat && seat->peer) seat->peer->Drop();
  }
}

}  // namespace korvane::backend
