#include "korvane/platform/crypto/signing_key.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "korvane/platform/core/errors.h"

namespace korvane::platform {
namespace {

using KeyPointer = std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)>;
using ContextPointer = std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)>;
using BioPointer = std::unique_ptr<BIO, int (*)(BIO*)>;

void Check(bool succeeded) {
  if (!succeeded) throw InvalidOperationException("The cryptography library failed.");
}

/// Without a callback, the library would ask on the terminal for the passphrase of an encrypted key. This one
/// refuses, and notes that it was asked.
int RefusePassphrase(char* /*buffer*/, int /*size*/, int /*isWriting*/, void* isAsked) {
  *static_cast<bool*>(isAsked) = true;
  return -1;
}

ContextPointer NewContext() {
  ContextPointer context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  Check(context != nullptr);
  return context;
}

}  // namespace

struct SigningKey::Key {
  KeyPointer key;
};

SigningKey SigningKey::Generate() {
  KeyPointer key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free);
  Check(key != nullptr);
  return SigningKey(std::make_shared<Key>(std::move(key)));
}

SigningKey SigningKey::FromPem(std::string_view pem) {
  const BioPointer bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  Check(bio != nullptr);
  bool isEncrypted = false;
  KeyPointer key(PEM_read_bio_PrivateKey(bio.get(), nullptr, &RefusePassphrase, &isEncrypted), EVP_PKEY_free);
  if (isEncrypted) throw ArgumentException("The key is protected by a passphrase, which is never asked for.");
  if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
    throw FormatException("This is no Ed25519 private key in PEM.");
  return SigningKey(std::make_shared<Key>(std::move(key)));
}

std::string SigningKey::ToPem() const {
  const BioPointer bio(BIO_new(BIO_s_mem()), BIO_free);
  Check(bio && PEM_write_bio_PrivateKey(bio.get(), m_Key->key.get(), nullptr, nullptr, 0, nullptr, nullptr));
  char* text = nullptr;
  const long size = BIO_get_mem_data(bio.get(), &text);
  return {text, static_cast<std::size_t>(size)};
}

Bytes SigningKey::publicKey() const {
  Bytes key(kPublicKeySize);
  std::size_t size = key.size();
  Check(EVP_PKEY_get_raw_public_key(m_Key->key.get(), key.data(), &size) && size == kPublicKeySize);
  return key;
}

Bytes SigningKey::Sign(ByteSpan message) const {
  const ContextPointer context = NewContext();
  Bytes signature(kSignatureSize);
  std::size_t size = signature.size();
  Check(EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_Key->key.get()) &&
        EVP_DigestSign(context.get(), signature.data(), &size, message.data(), message.size()) &&
        size == kSignatureSize);
  return signature;
}

bool VerifySignature(ByteSpan publicKey, ByteSpan message, ByteSpan signature) {
  if (publicKey.size() != SigningKey::kPublicKeySize || signature.size() != SigningKey::kSignatureSize)
    return false;
  const KeyPointer key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()),
      EVP_PKEY_free);
  if (!key) return false;
  const ContextPointer context = NewContext();
  return EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
         EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(),
                          message.size()) == 1;
}

}  // namespace korvane::platform
