/*
 * Computes digests and HMACs through OpenSSL and draws random bytes from it. A `Digest` is set up
 * by its constructor, takes bytes through `Append` and yields its result once through `Finish`;
 * `Of` and `OfFile` run that whole sequence. A library call that reports failure ends in an
 * `InvalidOperationException`.
 */
#include "korvane/platform/crypto/digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "korvane/platform/core/errors.h"
#include "korvane/platform/core/files.h"

namespace korvane::platform {
namespace {

const EVP_MD* Algorithm(HashType type) {
  // clang-format off
  switch (type) {
    case HashType::SHA1:   return EVP_sha1();
    case HashType::SHA256: return EVP_sha256();
    case HashType::SHA384: return EVP_sha384();
    case HashType::SHA512: return EVP_sha512();
    default:               return EVP_md5();
  }
  // clang-format on
}

void Check(bool succeeded) {
  if (!succeeded) throw InvalidOperationException("The cryptography library failed.");
}

}  // namespace

struct Digest::Context {
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> state{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

Digest::Digest(HashType type) : m_Context(std::make_unique<Context>()) {
  Check(m_Context->state && EVP_DigestInit_ex(m_Context->state.get(), Algorithm(type), nullptr));
}

// Defaulted here, where `Context` is complete, because `unique_ptr` needs that to delete it. A
// moved-from digest has no context left and must not be used.
Digest::Digest(Digest&&) noexcept = default;
Digest::~Digest() = default;

void Digest::Append(ByteSpan bytes) {
  Check(EVP_DigestUpdate(m_Context->state.get(), bytes.data(), bytes.size()));
}

Bytes Digest::Finish() {
  // `EVP_DigestFinal_ex` is not told how much room there is, so the buffer takes its size from the
  // algorithm: 32 bytes for SHA256.
  Bytes digest(EVP_MD_CTX_get_size(m_Context->state.get()));
  Check(EVP_DigestFinal_ex(m_Context->state.get(), digest.data(), nullptr));
  return digest;
}

Bytes Digest::Of(HashType type, ByteSpan bytes) {
  Digest digest(type);
  digest.Append(bytes);
  return digest.Finish();
}

Bytes Digest::OfFile(HashType type, const std::filesystem::path& file) {
  Digest digest(type);
  Files::ReadInPieces(file, [&](ByteSpan piece) { digest.Append(piece); });
  return digest.Finish();
}

Bytes Digest::Hmac(HashType type, ByteSpan key, ByteSpan message) {
  Bytes code(EVP_MD_get_size(Algorithm(type)));
  const void* keyBytes =
      key.empty() ? "" : static_cast<const void*>(key.data());  // Null would mean no key at all.
  Check(HMAC(Algorithm(type), keyBytes, static_cast<int>(key.size()), message.data(), message.size(),
             code.data(), nullptr));
  return code;
}

Bytes SecureRandomBytes(int count) {
  Bytes bytes(count);
  // Failure can also be -1, which would count as true without the comparison.
  Check(RAND_bytes(bytes.data(), count) == 1);
  return bytes;
}

}  // namespace korvane::platform
