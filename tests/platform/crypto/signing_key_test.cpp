#include "korvane/platform/crypto/signing_key.h"

#include <gmock/gmock.h>

#include "tests/support/weak_keys.h"

namespace korvane::test {
namespace {

TEST(SigningKey, AKeyPairSignsAndTheSignatureFitsThatMessageAlone) {
  const SigningKey key = SigningKey::Generate();
  const Bytes signature = key.Sign(AsBytes("catalog"));
  EXPECT_TRUE(IsStrongPublicKey(key.publicKey()));
  EXPECT_TRUE(VerifySignature(key.publicKey(), AsBytes("catalog"), signature));
  EXPECT_FALSE(VerifySignature(key.publicKey(), AsBytes("catalog!"), signature));
  EXPECT_FALSE(VerifySignature(SigningKey::Generate().publicKey(), AsBytes("catalog"), signature));
  // Written the one right way, and of large order.
  EXPECT_TRUE(IsStrongPublicKey(FromHex("0300000000000000000000000000000000000000000000000000000000000000")));
}

TEST(SigningKey, AWeakKeyIsRefusedAndNoForgeryVerifiesUnderIt) {
  for (const WeakKey& weak : kWeakKeys) {
    const Bytes key = FromHex(weak.hex);
    EXPECT_FALSE(IsStrongPublicKey(key)) << weak.problem;
    for (const char* message : {"", "korvane catalog signature 1\n", "any catalog at all"}) {
      for (const Bytes& forgery : SmallOrderForgeries())
        EXPECT_FALSE(VerifySignature(key, AsBytes(message), forgery)) << weak.problem;
    }
  }
  EXPECT_FALSE(IsStrongPublicKey(Bytes(31)));
  EXPECT_FALSE(IsStrongPublicKey(Bytes(33)));
}

}  // namespace
}  // namespace korvane::test
