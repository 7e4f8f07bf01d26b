// The input is a frame from a room's server. As JSON it is also an HTTP reply, and a frame written readably.

#include "fuzz/fuzzer.h"
#include "fuzz/json_mutator.h"
#include "korvane/online/protobuf/records.h"
#include "korvane/platform/core/errors.h"
#include "korvane/platform/rooms/schema_codec.h"
#include "korvane/platform/rooms/seat_reservation.h"
#include "korvane/platform/rooms/wire.h"

namespace korvane::fuzz {
namespace {

using Json = nlohmann::json;

// Change reads the first player right after decoding this, so it has to keep at least one.
const Json kState = Json::parse(R"([[0, "string", "CAE="],
    [1, "array", [[[0, "string", "ann"]], [[0, "string", "bob"], [5, "int32", 2]]]], [3, "array", [[]]]])");

/// The readers use the JSON library's checked accessors too, and their callers catch both.
void Attempt(const std::function<void()>& read) {
  try {
    read();
  } catch (const FormatException&) {
  } catch (const Json::exception&) {
  }
}

// A refused change must leave no trace. The encodings are compared first, so the first player is
// looked up again only in a state that still encodes as before. Any exception other than
// FormatException is not caught here and leaves the function.
void Change(const Json& change, void (*apply)(const Json&, Schema&)) {
  GameRoomState state;
  SchemaCodec::Decode(kState, state);
  const Json before = SchemaCodec::Encode(state);
  const auto firstPlayer = state.players[0];
  try {
    apply(change, state);
  } catch (const FormatException&) {
    Check(SchemaCodec::Encode(state) == before && state.players[0] == firstPlayer);
  }
  // Holds after an applied change and after a refused one: what is encoded must decode into a
  // blank state and encode to the same again.
  GameRoomState copy;
  SchemaCodec::Decode(SchemaCodec::Encode(state), copy);
  Check(SchemaCodec::Encode(copy) == SchemaCodec::Encode(state));
}

void ReadFrame(ByteSpan bytes) {
  Json frame;
  try {
    frame = ParseFrame(bytes);
  } catch (const FormatException&) {
    return;
  }
  // The last element is the payload. A frame such as ["patch", x] applies x as a patch, and any
  // other first element makes x a whole state.
  Change(frame.back(), frame[0] == "patch" ? SchemaCodec::ApplyPatch : SchemaCodec::Decode);
  Attempt([&] { SeatReservation::Read(frame.back()); });
}

}  // namespace

void SetUp() {}

void Run(ByteSpan input) {
  ReadFrame(input);
  // A reply without data is read as a JSON null, so the reader meets that case too.
  Attempt([&] { SeatReservation::Read(ServerReply::Parse(AsText(input)).data.value_or(Json())); });
  // With exceptions turned off, text that is no JSON comes back as a discarded value and is
  // skipped.
  if (const Json written = Json::parse(input, nullptr, false); !written.is_discarded())
    ReadFrame(Json::to_msgpack(written));
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
  return MutateJson(data, size, maxSize, seed);
}

}  // namespace korvane::fuzz
