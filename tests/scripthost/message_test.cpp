/*
 * Passes protobuf messages written as script classes through the host's parser. The script object
 * `dealer` makes and checks messages, `parser` encodes and decodes them by type name, and `TextOf`
 * turns the result into a string to compare.
 */
#include "korvane/online/protobuf/protobuf_parser.h"
#include "korvane/scripthost/message_adapter.h"
#include "tests/support/script/script_test.h"

namespace korvane::test {
namespace {

constexpr const char* kHand = "Proto.Hand(甲 1,-2 Proto.Hand(b 300 ))";

std::string TextOf(const MessagePtr& message) {
  // Casting to a reference throws when the message is not a script's, so such a mix-up cannot pass
  // unnoticed.
  return dynamic_cast<IMessageAdapter::Adapter&>(*message).ToString();
}

class ScriptMessageTest : public ScriptTest {
 protected:
  MessagePtr Decode(const Bytes& bytes) { return parser.DecodeFromBase64("Hand", Encoding::ToBase64(bytes)); }

  const ScriptObject dealer = NewScriptObject("Proto.Dealer");
  ProtobufParser parser;
};

TEST_F(ScriptMessageTest, MakesTheRoundTripThroughAnEnvelope) {
  const auto hand = CallScript<MessagePtr>(dealer, "Deal");
  // The same script message must arrive as the same host object.
  EXPECT_EQ(CallScript<MessagePtr>(dealer, "Deal"), hand);
  EXPECT_TRUE(CallScript<bool>(dealer, "IsDealt", hand));
  dealer.domain().CollectGarbage();

  const ProtobufData envelope = parser.EncodeToProtobufData(*hand);
  EXPECT_EQ(envelope.type, "Hand");
  EXPECT_EQ(TextOf(parser.DecodeFromProtobufData(envelope)), kHand);
  EXPECT_EQ(CallScript<std::string>(dealer, "DecodeItself"), kHand);
  // 0x12 is field 2 with a length, here 3 bytes. 5 stands for itself, and 0xAC, 2 is 44 + 2 * 128
  // = 300.
  EXPECT_EQ(TextOf(Decode({0x12, 3, 5, 0xAC, 2})), "Proto.Hand( 5,300 )");
}

TEST_F(ScriptMessageTest, BadInputIsTheCodecsOwnErrorAndConstructsNothingElse) {
  // Field 1 announces 9 bytes, but only one follows.
  EXPECT_THROW(Decode({0x0A, 9, 'x'}), ProtoCodec::InvalidProtocolBufferException);
  EXPECT_THROW(CallScript(dealer, "UseLastStream"), MissingObjectException);

  TakeLines();
  EXPECT_EQ(parser.DecodeFromBase64("Dealer", ""), nullptr);
  EXPECT_EQ(parser.DecodeFromBase64("Nobody", ""), nullptr);
  EXPECT_THAT(TakeLines(), IsEmpty());
}

}  // namespace
}  // namespace korvane::test
