#include "korvane/platform/crypto/signing_key.h"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <optional>

#include "korvane/platform/core/errors.h"

namespace korvane::platform {
namespace {

using KeyPointer = std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)>;
using ContextPointer = std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)>;
using BioPointer = std::unique_ptr<BIO, int (*)(BIO*)>;
using Number = std::unique_ptr<BIGNUM, void (*)(BIGNUM*)>;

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

/// Arithmetic modulo the prime of the curve's field, 2^255 - 19, for the checks of a public key. Nothing of
/// a public key is secret, so none of it needs constant time.
class Field {
 public:
  Field() : m_Context(BN_CTX_new(), BN_CTX_free) {
    Check(m_Context != nullptr && BN_set_bit(m_Prime.get(), 255) && BN_sub_word(m_Prime.get(), 19));
  }

  const BIGNUM* prime() const { return m_Prime.get(); }

  static Number Of(BN_ULONG value) {
    Number number = New();
    Check(BN_set_word(number.get(), value));
    return number;
  }
  static Number FromLittleEndian(ByteSpan bytes) {
    Number number(BN_lebin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr), BN_free);
    Check(number != nullptr);
    return number;
  }

  Number Add(const Number& a, const Number& b) const { return Apply(BN_mod_add, a, b); }
  Number Subtract(const Number& a, const Number& b) const { return Apply(BN_mod_sub, a, b); }
  Number Multiply(const Number& a, const Number& b) const { return Apply(BN_mod_mul, a, b); }
  Number Negate(const Number& a) const { return Subtract(Of(0), a); }
  /// `b` is not 0.
  Number Divide(const Number& a, const Number& b) const {
    Number inverse = New();
    Check(BN_mod_inverse(inverse.get(), b.get(), prime(), m_Context.get()) != nullptr);
    return Multiply(a, inverse);
  }
  /// One of the two, or none when `a` is no square.
  std::optional<Number> SquareRoot(const Number& a) const {
    Number root = New();
    if (BN_mod_sqrt(root.get(), a.get(), prime(), m_Context.get()) == nullptr) {
      ERR_clear_error();  // A stale error would be taken for that of the next call, in any library.
      return std::nullopt;
    }
    return root;
  }

 private:
  static Number New() {
    Number number(BN_new(), BN_free);
    Check(number != nullptr);
    return number;
  }

  template <class Operation>
  Number Apply(Operation operation, const Number& a, const Number& b) const {
    Number result = New();
    Check(operation(result.get(), a.get(), b.get(), prime(), m_Context.get()));
    return result;
  }

  std::unique_ptr<BN_CTX, void (*)(BN_CTX*)> m_Context;
  Number m_Prime = New();
};

/// A point of the curve -x² + y² = 1 + d·x²·y², in affine coordinates.
struct Point {
  Number x;
  Number y;
};

/// The curve's sum. Its formula is complete: it holds for every pair of points, a point and itself too.
Point Add(const Field& field, const Number& d, const Point& a, const Point& b) {
  const Number t = field.Multiply(d, field.Multiply(field.Multiply(a.x, b.x), field.Multiply(a.y, b.y)));
  const Number one = Field::Of(1);
  return {
      field.Divide(field.Add(field.Multiply(a.x, b.y), field.Multiply(a.y, b.x)), field.Add(one, t)),
      field.Divide(field.Add(field.Multiply(a.y, b.y), field.Multiply(a.x, b.x)), field.Subtract(one, t))};
}

}  // namespace

bool IsStrongPublicKey(ByteSpan publicKey) {
  if (publicKey.size() != SigningKey::kPublicKeySize) return false;
  // y in little-endian order, then the sign of x in the top bit. Only for x = 0 would the sign give another
  // way of writing a point, and those points, (0, 1) and (0, -1), are of small order and refused below.
  Bytes encoded(publicKey.begin(), publicKey.end());
  encoded.back() &= 0x7f;

  const Field field;
  Number y = Field::FromLittleEndian(encoded);
  if (BN_cmp(y.get(), field.prime()) >= 0) return false;  // Another writing of y - p.

  // x² = (y² - 1) / (d·y² + 1), whose divisor is never 0.
  const Number d = field.Divide(field.Negate(Field::Of(121665)), Field::Of(121666));
  const Number one = Field::Of(1);
  const Number ySquared = field.Multiply(y, y);
  const Number xSquared =
      field.Divide(field.Subtract(ySquared, one), field.Add(field.Multiply(d, ySquared), one));
  std::optional<Number> x = field.SquareRoot(xSquared);
  if (!x) return false;  // No point of the curve.

  // The points of small order are those that 8 times are the neutral point (0, 1). The sign of x does not
  // change that.
  Point point{std::move(*x), std::move(y)};
  for (int doubling = 0; doubling < 3; ++doubling) point = Add(field, d, point, point);
  return !(BN_is_zero(point.x.get()) && BN_is_one(point.y.get()));
}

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
  // The cryptography library takes any 32 bytes as a key, and a weak one makes a forgery easy.
  if (!IsStrongPublicKey(publicKey) || signature.size() != SigningKey::kSignatureSize) return false;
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
