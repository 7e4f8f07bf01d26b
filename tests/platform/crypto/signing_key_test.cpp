/*
 * Signs a message with a fresh key and checks that the signature fits that key and that message,
 * then feeds VerifySignature weak public keys together with forged signatures. LibraryVerifies
 * puts the same forgeries to OpenSSL directly, so that a refusal can be traced to the check in
 * VerifySignature and not to the library.
 */
#include "korvane/platform/crypto/signing_key.h"

#include <gmock/gmock.h>
#include <openssl/evp.h>

#include <algorithm>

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

/// Whether the cryptography library, by itself, takes the signature as the holder's of the key.
bool LibraryVerifies(ByteSpan publicKey, std::string_view message, ByteSpan signature) {
  const std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()),
      EVP_PKEY_free);
  const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // A key that OpenSSL cannot build is null and counts as not verified. Ed25519 hashes the message
  // itself, so no digest is named; comparing with 1 turns both a mismatch and an error into false.
  return key && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
         EVP_DigestVerify(context.get(), signature.data(), signature.size(),
                          reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

TEST(SigningKey, AWeakKeyIsRefusedAndAForgeryThatTheLibraryTakesDoesNotVerifyUnderIt) {
  const std::vector<Bytes> forgeries = SmallOrderForgeries();
  for (std::size_t i = 0; i < std::size(kWeakKeys); ++i) {
    const WeakKey& weak = kWeakKeys[i];
    const Bytes key = FromHex(weak.hex);
    EXPECT_FALSE(IsStrongPublicKey(key)) << weak.problem;
    // So it is our own check that stops the forgery.
    const bool isForged = std::ranges::any_of(
        forgeries, [&](const Bytes& forgery) { return LibraryVerifies(key, kForgedMessage, forgery); });
    // The order of kWeakKeys matters: the first kForgeableKeys entries are those under which at
    // least one forgery passes in the library, and the rest must be refused although none does.
    EXPECT_EQ(isForged, i < kForgeableKeys) << weak.problem;
    for (const Bytes& forgery : forgeries)
      EXPECT_FALSE(VerifySignature(key, AsBytes(kForgedMessage), forgery)) << weak.problem;
  }
  EXPECT_FALSE(IsStrongPublicKey(Bytes(31)));
  EXPECT_FALSE(IsStrongPublicKey(Bytes(33)));
}

}  // namespace
}  // namespace korvane::test
