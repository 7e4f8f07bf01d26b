/*
 * Checks the protobuf codec against protozero, an independent implementation, and against bytes
 * written by hand. Card gives the codec a message with the field numbers that ByProtozero writes,
 * so encodings can be compared byte for byte and decodings by encoding them again. Other tests
 * feed in malformed, packed and deeply nested input and drive MessageStream at the edges of its
 * buffer. The last ones run on the engine's fixture, where classes are looked up by name and tasks
 * race a clock that the test advances.
 */
#include <protozero/pbf_writer.hpp>

#include "korvane/online/protobuf/compute_size.h"
#include "korvane/online/protobuf/protobuf_parser.h"
#include "korvane/online/protobuf/task_extensions.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

using namespace ProtoCodec;
using testing::StrEq;

/// A field of every kind.
struct Card : IMessage {
  // A tag is the field number times eight plus the wire type: 45 is field 5 as a fixed 32-bit
  // value, 74 is field 9 as a length-delimited one. A scalar that comes twice keeps its last
  // value, while parts and packed grow.
  void MergeFrom(IReadStream& input) override {
    while (const std::uint32_t tag = input.ReadTag()) {
      if (tag == 8)
        cost = input.ReadInt32();
      else if (tag == 16)
        id = input.ReadInt64();
      else if (tag == 24)
        mask = input.ReadUInt32();
      else if (tag == 32)
        isRare = input.ReadBool();
      else if (tag == 45)
        weight = input.ReadFloat();
      else if (tag == 50)
        name = input.ReadString();
      else if (tag == 58)
        art = input.ReadBytes();
      else if (tag == 66)
        input.ReadMessage(parts.emplace_back());
      else if (tag == 74)
        input.ReadMessage([&] { packed.push_back(input.ReadEnum()); });
      else
        input.SkipLastField(tag);
    }
  }

  // Writes even fields that have their default value, in ascending order, because ByProtozero does
  // so and the two outputs must be equal. The field packed is left out here, in CalculateSize and
  // in ByProtozero alike.
  void WriteTo(IWriteStream& output) const override {
    output.WriteRawTag(8), output.WriteInt32(cost);
    output.WriteRawTag(16), output.WriteInt64(id);
    output.WriteRawTag(24), output.WriteUInt32(mask);
    output.WriteRawTag(32), output.WriteBool(isRare);
    output.WriteRawTag(45), output.WriteFloat(weight);
    output.WriteRawTag(50), output.WriteString(name);
    output.WriteRawTag(58), output.WriteBytes(art);
    for (const Card& part : parts) output.WriteRawTag(66), output.WriteMessage(part);
  }

  int CalculateSize() const override {
    // The 7 counts the tags of fields 1 to 7, one byte each as the field numbers are below 16; the
    // 1 and the 4 are the bool and the float.
    int size = 7 + ComputeSize::ComputeInt32Size(cost) + ComputeSize::ComputeInt64Size(id) +
               ComputeSize::ComputeUInt32Size(mask) + 1 + 4 + ComputeSize::ComputeStringSize(name) +
               ComputeSize::ComputeBytesSize(art);
    for (const Card& part : parts) size += 1 + ComputeSize::ComputeMessageSize(part);
    return size;
  }

  std::int32_t cost = 0;
  std::int64_t id = 0;
  std::uint32_t mask = 0;
  bool isRare = false;
  float weight = 0;
  std::string name;
  ByteString art;
  std::vector<Card> parts;
  std::vector<int> packed;
};

std::string ByProtozero(const Card& card) {
  std::string bytes;
  protozero::pbf_writer writer(bytes);
  writer.add_int32(1, card.cost);
  writer.add_int64(2, card.id);
  writer.add_uint32(3, card.mask);
  writer.add_bool(4, card.isRare);
  writer.add_float(5, card.weight);
  writer.add_string(6, card.name);
  writer.add_bytes(7, std::string(AsText(card.art.span())));
  for (const Card& part : card.parts) writer.add_message(8, ByProtozero(part));
  return bytes;
}

Card Decode(const Bytes& bytes) { return ProtobufParser::main().Decode<Card>(bytes); }

TEST(Codec, AgreesWithProtozeroAtEveryVarintBoundary) {
  ProtobufParser parser(0);
  for (int bit = 0; bit < 64; ++bit) {
    // For bit 7 these are 127, 128 and ~128: the longest one-byte varint, the shortest two-byte
    // one, and a ten-byte one in the 64-bit field. The casts below cut the value to 32 bits, so
    // from bit 32 on cost is either -1 or 0.
    for (const std::uint64_t value : {(1ull << bit) - 1, 1ull << bit, ~(1ull << bit)}) {
      Card card;
      card.cost = static_cast<std::int32_t>(value);
      card.id = static_cast<std::int64_t>(value);
      card.mask = static_cast<std::uint32_t>(value);
      card.isRare = bit % 2;
      card.weight = bit * -0.3f;
      card.name = std::string(bit * 5, 'a') + (bit % 3 ? "é卡" : "");
      card.art = ByteString::AttachBytes(Bytes(bit, 0xFF));
      // The braces copy card before parts is assigned, so the nested copy has no parts of its own;
      // the second part has default values.
      card.parts = {card, Card()};

      const std::string theirs = ByProtozero(card);
      ASSERT_EQ(AsText(parser.Encode(card)), theirs);
      ASSERT_EQ(card.CalculateSize(), std::ssize(theirs));
      ASSERT_EQ(ByProtozero(parser.Decode<Card>(AsBytes(theirs))), theirs);
    }
  }
}

TEST(Codec, ReadsPackedFieldsAndSkipsUnknownOnes) {
  std::string bytes;
  protozero::pbf_writer writer(bytes);
  const std::vector<int> packed{3, -1, 300};
  // Card has no fields 20, 3000, 21 and 22. Among them they cover the varint, 64-bit,
  // length-delimited and 32-bit wire types, so a skip of the wrong length would garble the fields
  // that follow.
  writer.add_int64(20, -1);
  writer.add_double(3000, 1.5);
  writer.add_packed_int32(9, packed.begin(), packed.end());
  writer.add_string(21, "skipped");
  writer.add_fixed32(22, 7);
  writer.add_string(6, "12345678\xFF");
  bytes += {0x7E, 74, 0, 32, 2};  // Wire type 6, an empty packed field, and a bool of 2.

  const Card card = ProtobufParser::main().Decode<Card>(AsBytes(bytes));
  EXPECT_EQ(card.packed, packed);
  EXPECT_EQ(card.name, "12345678\uFFFD");
  EXPECT_TRUE(card.isRare);
}

TEST(Codec, FindsABadByteAnywhereInAText) {
  std::string text = "stale";
  for (int size = 1; size <= 50; ++size) {
    for (int place = 0; place < size; ++place) {
      std::string sent(size, 'a');
      sent[place] = '\xFF';
      MessageStream stream(0);
      stream.WriteString(sent);
      stream.WriteString("next");
      stream.ReadString(text);
      ASSERT_EQ(text, sent.replace(place, 1, "\uFFFD"));
      // The bad byte became three bytes in text. That the next string still reads right shows that
      // the stream moved on by the length that was sent.
      stream.ReadString(text);
      ASSERT_EQ(text, "next");
    }
  }
}

TEST(Codec, RefusesMalformedInput) {
  constexpr auto kZeroTag = "Protocol message contained an invalid tag (zero).";
  constexpr auto kNegativeSize =
      "CodedInputStream encountered an embedded string or message which claimed to have negative size.";
  constexpr auto kMalformedVarint = "CodedInputStream encountered a malformed varint.";
  // A truncated value gets the negative-size message too: tag 45 needs four bytes and finds three.
  // The length FF FF FF FF 0F is -1 as a 32-bit int, and FF FF FF FF 07 is the largest int. In
  // {66, 2, 50, 2, 'a', 'b'} the text lies inside the buffer but beyond the two bytes of its
  // enclosing message. The last case has ten continuation bytes, where a 64-bit varint has at most
  // nine.
  const std::pair<Bytes, const char*> cases[] = {
      {{0}, kZeroTag},
      {{8}, kNegativeSize},
      {{45, 1, 2, 3}, kNegativeSize},
      {{50, 2, 'a'}, kNegativeSize},
      {{58, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, kNegativeSize},
      {{66, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}, kNegativeSize},
      {{122, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}, kNegativeSize},
      {{66, 2, 50, 2, 'a', 'b'}, kNegativeSize},
      {{8, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0}, kMalformedVarint},
  };
  for (const auto& [bytes, text] : cases)
    EXPECT_THAT([&] { Decode(bytes); }, ThrowsMessage<InvalidProtocolBufferException>(StrEq(text)));
  EXPECT_THAT([] { Decode({11}); }, ThrowsMessage<InvalidOperationException>(
                                        StrEq("SkipLastField cannot be called by StartGroup or EndGroup!")));
  EXPECT_THAT([] { MessageStream(0).SkipLastField(0); },
              ThrowsMessage<InvalidOperationException>(
                  StrEq("SkipLastField cannot be called at the end of a stream")));
}

TEST(Codec, BoundsNestingAndRecoversFromIt) {
  const auto nested = [](int depth) {
    std::string bytes;
    while (depth-- > 0) {
      const std::string inner = std::exchange(bytes, "");
      protozero::pbf_writer(bytes).add_message(8, inner);
    }
    return Bytes(bytes.begin(), bytes.end());
  };
  EXPECT_THROW(Decode(nested(101)), InvalidProtocolBufferException);
  // A hundred levels below the outermost message are the most that decode. This has to come after
  // the refusal, since a depth that the exception left counted would show here.
  EXPECT_THAT(Decode(nested(100)).parts, SizeIs(1));
}

TEST(MessageStream, GrowsByDoublingAndStaysInsideItsBuffer) {
  // The new size is the larger of twice the capacity and what is needed: 4000 + 200 fits in 8192,
  // while 4096 + 10000 exceeds it and gives 14096.
  for (const auto [capacity, used, added, grown] :
       {std::array{4096, 4000, 200, 8192}, {4096, 4096, 10000, 14096}, {0, 0, 1, 1}}) {
    MessageStream stream(capacity);
    stream.setWritePos(used);
    stream.Write(Bytes(added));
    EXPECT_THAT(stream.Buffer(), SizeIs(grown));
  }

  MessageStream stream(Bytes{1, 2});
  stream.setWritePos(100);
  EXPECT_THROW(stream.ReadFixed32(), ArgumentException);
  EXPECT_THROW(stream.WriteBool(true), ArgumentException);
  stream.setReadPos(-1);
  EXPECT_THROW(stream.ReadTag(), ArgumentException);
  stream.setWritePos(-1);
  EXPECT_THROW(stream.WriteRawTag(1), ArgumentException);
}

TEST(ByteString, ComparesAndHashesByContent) {
  const ByteString bytes = ByteString::AttachBytes(Bytes{1, 2});
  EXPECT_EQ(bytes, ByteString::AttachBytes(Bytes{1, 2}));
  EXPECT_NE(bytes, ByteString::AttachBytes(Bytes{1, 3}));
  EXPECT_EQ(ByteString(), ByteString::empty());
  EXPECT_EQ(bytes.GetHashCode(), (23 * 31 + 1) * 31 + 2);
}

using ParserTest = EngineTest;

TEST_F(ParserTest, FindsTheClassOfAnEnvelopeInItsNamespace) {
  MessageTypes::Register<Card>("Proto.Card");
  ProtobufParser parser;
  Card card;
  card.name = "龙";
  ProtobufData envelope = parser.EncodeToProtobufData(card);
  EXPECT_EQ(envelope.type, "Card");
  EXPECT_EQ(dynamic_cast<Card&>(*parser.DecodeFromProtobufData(envelope)).name, "龙");
  EXPECT_THROW(parser.DecodeFromBase64("Card", "?"), FormatException);

  // With no namespace in front, the envelope's short name Card matches nothing, which gives a null
  // message and a warning, whereas the full name Proto.Card is found.
  parser.protoNamespace = "";
  EXPECT_EQ(parser.DecodeFromProtobufData(envelope), nullptr);
  EXPECT_THAT(Logged(LogType::Warning), ElementsAre(HasSubstr("named Card")));
  EXPECT_EQ(dynamic_cast<Card&>(*parser.DecodeFromBase64("Proto.Card", "")).name, "");
}

using TimeoutTest = EngineTest;

TEST_F(TimeoutTest, FollowsTheWallClockAndLetsAnEndedTaskWin) {
  Time::setTimeScale(0);
  const TaskSource<int> late;
  const Task<int> race = TaskExtensions::Timeout(late.task(), 1);
  Advance(0.9f);
  EXPECT_FALSE(race.isDone());
  Advance(0.2f);
  EXPECT_THAT([&] { race.result(); }, ThrowsMessage<TimeoutException>(StrEq("The operation has timed out.")));

  late.SetResult(7);
  // A task that has already ended wins even over a limit of 0, with its result or with its own
  // error.
  EXPECT_EQ(TaskExtensions::Timeout(late.task(), 0).result(), 7);
  const TaskSource<> failed;
  failed.SetError(std::make_exception_ptr(IOException("lost")));
  EXPECT_THROW(TaskExtensions::Timeout(failed.task(), 0).result(), IOException);
}

}  // namespace
}  // namespace korvane::test
