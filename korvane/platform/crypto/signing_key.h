#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "korvane/platform/core/base.h"

namespace korvane::platform {

/// An Ed25519 key pair of a publisher. The private half signs, in the publisher's tools only; the program
/// checks with the public half alone, through `VerifySignature`. Copies share one key. Any thread may use
/// one.
class SigningKey {
 public:
  static constexpr std::size_t kPublicKeySize = 32;
  static constexpr std::size_t kSignatureSize = 64;

  static SigningKey Generate();
  /// Throws `FormatException` for anything but an Ed25519 private key in PEM, and `ArgumentException` for one
  /// that is protected by a passphrase: nobody is asked for it.
  static SigningKey FromPem(std::string_view pem);

  /// The private key, as unencrypted PKCS #8 in PEM. It is a secret.
  std::string ToPem() const;
  /// `kPublicKeySize` bytes.
  Bytes publicKey() const;
  /// `kSignatureSize` bytes.
  Bytes Sign(ByteSpan message) const;

 private:
  struct Key;
  explicit SigningKey(std::shared_ptr<Key> key) : m_Key(std::move(key)) {}

  std::shared_ptr<Key> m_Key;
};

/// Whether `publicKey` is a key that a signature can prove anything with: the one way of writing a point of
/// the curve whose order is not small. With one of the eight points of small order (the all-zero key among
/// them) a signature is forged in a few tries, or one signature fits every message.
bool IsStrongPublicKey(ByteSpan publicKey);

/// Whether `signature` is the holder's of `publicKey` for `message`. False, too, for a signature of the
/// wrong size, and for any key that `IsStrongPublicKey` refuses.
bool VerifySignature(ByteSpan publicKey, ByteSpan message, ByteSpan signature);

}  // namespace korvane::platform
