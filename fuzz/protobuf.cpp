// The input is a message's bytes, and is also tried as the Base64 of an envelope.

#include "fuzz/fuzzer.h"
#include "korvane/online/protobuf/compute_size.h"
#include "korvane/online/protobuf/protobuf_parser.h"

namespace korvane::fuzz {
namespace {

using namespace ProtoCodec;

/// One field of every kind, and more of itself.
struct Everything : IMessage {
  // A tag is the field's number times 8 plus its wire type: `kFloat` is 6 * 8 + 5. `kPacked` and
  // `kUnpacked` are both field 10, once as a length-delimited block (2) and once as a single
  // varint (0).
  static constexpr std::uint8_t kInt32 = 0x08, kUInt32 = 0x10, kInt64 = 0x18, kEnum = 0x20, kBool = 0x28,
                                kFloat = 0x35, kString = 0x3A, kBytes = 0x42, kChild = 0x4A, kPacked = 0x52,
                                kUnpacked = 0x50;

  void MergeFrom(IReadStream& input) override {
    // A tag of 0 means the end of this message.
    while (const std::uint32_t tag = input.ReadTag()) {
      // clang-format off
      switch (tag) {
        case kInt32: int32 = input.ReadInt32(); break;
        case kUInt32: uint32 = input.ReadUInt32(); break;
        case kInt64: int64 = input.ReadInt64(); break;
        case kEnum: choice = input.ReadEnum(); break;
        case kBool: flag = input.ReadBool(); break;
        case kFloat: number = input.ReadFloat(); break;
        case kString: text = input.ReadString(); break;
        case kBytes: bytes = input.ReadBytes(); break;
        // A child is read by this same method, so input can nest. Repeated children add up, while
        // a repeated single field keeps its last value.
        case kChild: input.ReadMessage(children.emplace_back()); break;
        case kPacked: input.ReadMessage([&] { list.push_back(input.ReadInt64()); }); break;
        case kUnpacked: list.push_back(input.ReadInt64()); break;
        // Unknown fields are dropped, so encoding a message again need not give back the input.
        default: input.SkipLastField(tag);
      }
      // clang-format on
    }
  }

  // Single fields are written even when they hold their defaults, which `CalculateSize` counts on.
  // List items are written unpacked, also when they were read from a packed block.
  void WriteTo(IWriteStream& output) const override {
    const auto field = [&](std::uint8_t tag) -> IWriteStream& {
      output.WriteRawTag(tag);
      return output;
    };
    field(kInt32).WriteInt32(int32);
    field(kUInt32).WriteUInt32(uint32);
    field(kInt64).WriteInt64(int64);
    field(kEnum).WriteEnum(choice);
    field(kBool).WriteBool(flag);
    field(kFloat).WriteFloat(number);
    field(kString).WriteString(text);
    field(kBytes).WriteBytes(bytes);
    for (const Everything& child : children) field(kChild).WriteMessage(child);
    for (const std::int64_t item : list) field(kUnpacked).WriteInt64(item);
  }

  // This has to match `WriteTo` byte for byte, because `Run` compares the two.
  int CalculateSize() const override {
    // The eight single fields have tags below 0x80, so each tag takes one byte. An empty message
    // has 8 bytes of tags, 4 of float and 1 for each of the other seven: 19.
    constexpr int kTags = 8;
    int size = kTags + ComputeSize::ComputeInt32Size(int32) + ComputeSize::ComputeUInt32Size(uint32) +
               ComputeSize::ComputeInt64Size(int64) + ComputeSize::ComputeEnumSize(choice) + 1 + 4 +
               ComputeSize::ComputeStringSize(text) + ComputeSize::ComputeBytesSize(bytes);
    for (const Everything& child : children) size += 1 + ComputeSize::ComputeMessageSize(child);
    for (const std::int64_t item : list) size += 1 + ComputeSize::ComputeInt64Size(item);
    return size;
  }

  std::int32_t int32 = 0;
  std::uint32_t uint32 = 0;
  std::int64_t int64 = 0;
  std::int32_t choice = 0;
  bool flag = false;
  float number = 0;
  std::string text;
  ByteString bytes;
  std::vector<Everything> children;
  std::vector<std::int64_t> list;
};

/// Null when the message is refused.
MessagePtr Open(ProtobufParser& parser, std::string_view base64) {
  ProtobufData envelope;
  envelope.type = "Everything";
  envelope.data = base64;
  try {
    // Just the three errors below count as a refusal. Anything else passes through to the fuzzer.
    return parser.DecodeFromProtobufData(envelope);
  } catch (const FormatException&) {
  } catch (const InvalidProtocolBufferException&) {
  } catch (const InvalidOperationException&) {
    // A group, which cannot be skipped.
  }
  return nullptr;
}

}  // namespace

// The full name is registered here, while the envelope in `Open` gives the type without "Proto.".
void SetUp() { MessageTypes::Register<Everything>("Proto.Everything"); }

void Run(ByteSpan input) {
  // A buffer without room to spare, so that the sanitizer sees a read past the message.
  ProtobufParser parser(static_cast<int>(input.size()));
  // Here the input stands for the envelope's Base64 text, which it seldom is. The result does not
  // matter, only that nothing but a documented error comes out.
  Open(parser, AsText(input));
  // Encoding the input first makes sure that the message decoder sees exactly these bytes.
  const MessagePtr message = Open(parser, Encoding::ToBase64(input));
  if (!message) {
    Check(Open(parser, "SgA=") != nullptr);  // An error leaves the parser usable.
    return;
  }
  const Bytes encoded = parser.Encode(*message);
  Check(std::ssize(encoded) == message->CalculateSize());
  // Encoded bytes are compared, not messages: a float may be NaN, which is not equal to itself.
  // They are held against the first encoding, not the input, since the input may have had unknown
  // fields, packed lists or another order.
  Check(parser.Encode(parser.Decode<Everything>(encoded)) == encoded);
}

}  // namespace korvane::fuzz
