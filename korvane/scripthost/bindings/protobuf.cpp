// The wire codec, the parser and the records that are shared with the room server.

#include "korvane/online/protobuf/compute_size.h"
#include "korvane/online/protobuf/handshake_failed_fixer.h"
#include "korvane/online/protobuf/protobuf_parser.h"
#include "korvane/online/protobuf/response.h"
#include "korvane/scripthost/bindings/callbacks.h"

namespace korvane {
namespace {

using namespace ProtoCodec;
using Byte = std::uint8_t;

// Gives scripts the protobuf wire codec, a parser and the room records. A message works out its
// size, writes itself to an IWriteStream through WriteTo and is filled from an IReadStream through
// MergeFrom; MessageStream is both kinds of stream at once. Two small helpers adapt values on the
// way: one refuses a null text, the other copies a schema array into a list. BindProtobuf runs the
// three groups and then adds the handshake fixer.
const std::string& Required(const std::optional<std::string>& text) {
  // Null and empty are different here: an empty text has a value and passes, while null throws.
  // The reference returned points into the caller's optional and is good only as long as that
  // lives.
  if (!text) throw ArgumentException("A text is required, and null was given.");
  return *text;
}

// Builds a new list on each call, in schema order, and an empty one for no players. The list is a
// copy but the players are shared: adding to the list leaves the room state alone, while changing
// a player's field changes the one in the state.
auto ToList(const ArraySchema<GamePlayer>& players) {
  std::vector<std::shared_ptr<GamePlayer>> list;
  for (int i = 0; i < players.Count(); ++i) list.push_back(players[i]);
  return list;
}

void BindStreams(ScriptApi& api) {
  // ReadMessage has two forms, told apart by the lambda's parameter: one fills a message, the
  // other hands the reading to a function. A generated reader loops on ReadTag and must consume or
  // skip each field before it reads the next tag, or it would take field data for a tag.
  api.Interface<IReadStream>("ProtoCodec.IReadStream")
      .Method("SkipLastField", &IReadStream::SkipLastField, {"tag"})
      .Method("ReadTag", &IReadStream::ReadTag)
      .Method("ReadInt32", &IReadStream::ReadInt32)
      .Method("ReadUInt32", &IReadStream::ReadUInt32)
      .Method("ReadInt64", &IReadStream::ReadInt64)
      .Method("ReadString", &IReadStream::ReadString)
      .Method("ReadBool", &IReadStream::ReadBool)
      .Method("ReadFloat", &IReadStream::ReadFloat)
      .Method("ReadEnum", &IReadStream::ReadEnum)
      .Method("ReadBytes", &IReadStream::ReadBytes)
      .Method("ReadMessage", [](IReadStream& in, IMessage& builder) { in.ReadMessage(builder); }, {"builder"})
      .Method("ReadMessage", [](IReadStream& in, PackedFieldAction fun) { in.ReadMessage(fun); }, {"fun"});

  using Out = IWriteStream;
  // A protobuf tag is the varint of field number times 8 plus wire type, hence the forms for one
  // and two bytes. Field 15 with type 2 gives 122 and fits one byte; field 16 with type 0 gives
  // 128 and is written as 0x80, 0x01. WriteString goes through Required, so a null text throws
  // before anything of it is written.
  api.Interface<IWriteStream>("ProtoCodec.IWriteStream")
      .Method("WriteRawTag", [](Out& out, Byte b1) { out.WriteRawTag(b1); }, {"b1"})
      .Method("WriteRawTag", [](Out& out, Byte b1, Byte b2) { out.WriteRawTag(b1, b2); }, {"b1", "b2"})
      .Method("WriteInt32", &Out::WriteInt32, {"value"})
      .Method("WriteInt64", &Out::WriteInt64, {"value"})
      .Method("WriteUInt32", &Out::WriteUInt32, {"value"})
      .Method("WriteString",
              [](Out& out, std::optional<std::string> text) { out.WriteString(Required(text)); }, {"value"})
      .Method("WriteBool", &Out::WriteBool, {"value"})
      .Method("WriteFloat", &Out::WriteFloat, {"value"})
      .Method("WriteBytes", &Out::WriteBytes, {"value"})
      .Method("WriteMessage", &Out::WriteMessage, {"value"})
      .Method("WriteEnum", &Out::WriteEnum, {"value"});

  // Reading and writing have separate positions, both of which a script can set, so a stream can
  // be filled and then read back without a second one.
  api.Class<MessageStream, IReadStream, IWriteStream>("ProtoCodec.MessageStream")
      .Constructor<int>({"capacity"})
      .Property("ReadPos", &MessageStream::ReadPos, &MessageStream::setReadPos)
      .Property("WritePos", &MessageStream::WritePos, &MessageStream::setWritePos)
      .Method("Write", [](MessageStream& stream, ByteSpan data) { stream.Write(data); }, {"data"});
}

void BindCodec(ScriptApi& api) {
  // On the script side the error derives from IOException, so a handler for IOException catches
  // malformed data too.
  api.Error<InvalidProtocolBufferException>("ProtoCodec.InvalidProtocolBufferException",
                                            "System.IO.IOException");

  // CalculateSize has to agree with WriteTo to the byte: a nested message is preceded by its
  // length, which must be known before its content is written.
  api.Interface<IMessage>("ProtoCodec.IMessage")
      .Method("MergeFrom", &IMessage::MergeFrom, {"input"})
      .Method("WriteTo", &IMessage::WriteTo, {"output"})
      .Method("CalculateSize", &IMessage::CalculateSize);

  // Same compares by content, and copes with null: two nulls are equal, one null is not equal to
  // anything else. The operators call it because writing x == y inside them would call the
  // operator again. Equals turns an object of another class into null through "as", and so returns
  // false. Hash must give the same number for equal contents, or dictionaries would miss their
  // keys.
  api.Class<ByteString>("ProtoCodec.ByteString")
      .StaticProperty("empty", &ByteString::empty)
      .Static("AttachBytes", [](Bytes bytes) { return ByteString::AttachBytes(std::move(bytes)); }, {"bytes"})
      .Property("buffer", &ByteString::span)
      .Property("Length", &ByteString::Length)
      .Method("Hash", &ByteString::GetHashCode)
      .Internal()
      .Static("Same", [](const ByteString* x, const ByteString* y) { return x && y ? *x == *y : x == y; },
              {"x", "y"})
      .Internal()
      .Code(R"(
  public static bool operator ==(ByteString x, ByteString y) => Same(x, y);
  public static bool operator !=(ByteString x, ByteString y) => !Same(x, y);
  public override bool Equals(object other) => Same(this, other as ByteString);
  public override int GetHashCode() => Hash();)");

  // Each function sees just a value and no field number, so the bytes of the tag are the caller's
  // to add.
  api.StaticClass("ProtoCodec.ComputeSize")
      .Static("ComputeInt32Size", &ComputeSize::ComputeInt32Size, {"value"})
      .Static("ComputeInt64Size", &ComputeSize::ComputeInt64Size, {"value"})
      .Static("ComputeUInt32Size", &ComputeSize::ComputeUInt32Size, {"value"})
      .Static("ComputeEnumSize", &ComputeSize::ComputeEnumSize, {"value"})
      .Static("ComputeStringSize", &ComputeSize::ComputeStringSize, {"value"})
      .Static("ComputeBytesSize", &ComputeSize::ComputeBytesSize, {"value"})
      .Static("ComputeMessageSize", &ComputeSize::ComputeMessageSize, {"value"});

  // A script can use the shared main parser or make its own, with 4096 as the capacity when it
  // names none.
  api.Class<ProtobufParser>()
      .Constructor<int>({"capacity = 4096"})
      .StaticProperty("main", &ProtobufParser::main)
      .Field("protoNamespace", &ProtobufParser::protoNamespace)
      .Method("GetDecodeStream", &ProtobufParser::GetDecodeStream)
      .Method("Encode", &ProtobufParser::Encode, {"message"})
      .Method("EncodeToBase64", &ProtobufParser::EncodeToBase64, {"message"})
      .Method("DecodeFromBase64",
              [](ProtobufParser& parser, const std::string& typeName, std::string_view base64) {
                // The wire format does not say which message it holds, so the caller has to name
                // the type along with the text.
                return parser.DecodeFromBase64(typeName, base64);
              },
              {"typeName", "base64"});
}

void BindRecords(ScriptApi& api) {
  api.Record<Response>()
      .Field("code", &Response::code)
      .Field("msg", &Response::msg)
      .Property("isSucceed", &Response::isSucceed)
      .Static("FromSuccess", &Response::FromSuccess, {"message"})
      .Static("FromError", &Response::FromError, {"error"});

  api.Class<GamePlayer>()
      .Field("uid", &GamePlayer::uid)
      .Field("sessionId", &GamePlayer::sessionId)
      .Field("username", &GamePlayer::username)
      .Field("isOnline", &GamePlayer::isOnline)
      .Field("customData", &GamePlayer::customData)
      .Field("status", &GamePlayer::status)
      .Field("isAI", &GamePlayer::isAI)
      .Field("AILevel", &GamePlayer::AILevel)
      .Field("isBrusher", &GamePlayer::isBrusher)
      .Field("groupId", &GamePlayer::groupId)
      .Field("isJudge", &GamePlayer::isJudge);

  // Each read of players builds a new list through ToList, so a loop should read it once and keep
  // it. It is a snapshot: players who join later are not in it.
  api.Class<RoomStateBase>()
      .Field("customData", &RoomStateBase::customData)
      .Property("players", [](RoomStateBase& state) { return ToList(state.players); });
  // Groups and rooms get customData and players from the base, and add only what is their own.
  api.Class<GameGroupState, RoomStateBase>()
      .Field("groupId", &GameGroupState::groupId)
      .Field("owner", &GameGroupState::owner);
  // judges is copied on each read as players is.
  api.Class<GameRoomState, RoomStateBase>()
      .Field("version", &GameRoomState::version)
      .Property("judges", [](GameRoomState& state) { return ToList(state.judges); });

  api.Class<UserSessionData>()
      .Field("uid", &UserSessionData::uid)
      .Field("groupId", &UserSessionData::groupId)
      .Field("roomId", &UserSessionData::roomId);
}

}  // namespace

// The stream interfaces are declared before the messages and the parser that work on them, and
// GamePlayer before the states that list it.
void BindProtobuf(ScriptApi& api) {
  BindStreams(api);
  BindCodec(api);
  BindRecords(api);
  api.StaticClass("HandshakeFailedFixer")
      .Static("Fix", &HandshakeFailedFixer::Fix)
      .StaticProperty("needAutoFix", &HandshakeFailedFixer::needAutoFix,
                      &HandshakeFailedFixer::setNeedAutoFix);
}

}  // namespace korvane
