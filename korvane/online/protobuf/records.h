#pragma once

#include "korvane/platform/rooms/schema.h"

// The records that the client shares with the room server. Custom data is a Base64 protobuf message.

namespace korvane {

/// The envelope in which a protobuf message travels through a room.
struct ProtobufData : Schema {
  std::vector<SchemaField> Fields() override { return {{0, &type}, {1, &data}}; }

  /// The message's class, without namespace.
  std::string type;
  /// Its encoding, as Base64.
  std::string data;
};

struct GamePlayer : Schema {
  std::vector<SchemaField> Fields() override {
    return {{0, &uid},  {1, &sessionId}, {2, &username},  {3, &isOnline}, {4, &customData}, {5, &status},
            {6, &isAI}, {7, &AILevel},   {8, &isBrusher}, {9, &groupId},  {10, &isJudge}};
  }

  std::string uid;
  std::string sessionId;
  std::string username;
  bool isOnline = false;
  std::string customData;
  std::int32_t status = 0;
  bool isAI = false;
  std::int32_t AILevel = 0;
  bool isBrusher = false;
  std::string groupId;
  bool isJudge = false;
};

struct RoomStateBase : Schema {
  std::string customData;
  ArraySchema<GamePlayer> players;
};

/// The state of a party group.
struct GameGroupState : RoomStateBase {
  std::vector<SchemaField> Fields() override {
    return {{0, &customData}, {1, &players}, {2, &groupId}, {3, &owner}};
  }

  std::string groupId;
  /// A player's uid.
  std::string owner;
};

/// The state of a match room.
struct GameRoomState : RoomStateBase {
  std::vector<SchemaField> Fields() override {
    return {{0, &customData}, {1, &players}, {2, &version}, {3, &judges}};
  }

  std::string version;
  ArraySchema<GamePlayer> judges;
};

/// Who the player is, and the group and the match room to return to. An id is empty when there is none.
struct UserSessionData : Schema {
  std::vector<SchemaField> Fields() override { return {{0, &uid}, {1, &groupId}, {2, &roomId}}; }

  std::string uid;
  std::string groupId;
  std::string roomId;
};

}  // namespace korvane
