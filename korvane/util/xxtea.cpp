/*
 * Encrypts and decrypts byte strings by packing them into 32-bit words, mixing those in place and
 * unpacking them again. The length travels as an extra last word, which lets decryption drop the
 * padding and reject a result whose length does not fit. The Base64 and text variants only convert
 * around `Encrypt` and `Decrypt`.
 */
#include "korvane/util/xxtea.h"

#include <algorithm>

#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/errors.h"

namespace korvane {
namespace {

using Words = std::vector<std::uint32_t>;

constexpr std::size_t kKeyWords = 4;

Words ToWords(ByteSpan bytes) {
  Words words((bytes.size() + 3) / 4);
  // The first byte is the lowest: 01 02 03 gives the one word 0x00030201, with the missing fourth
  // byte left zero.
  for (std::size_t i = 0; i < bytes.size(); ++i) words[i / 4] |= std::uint32_t{bytes[i]} << i % 4 * 8;
  return words;
}

Bytes ToBytes(const Words& words, std::size_t count) {
  Bytes bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = words[i / 4] >> i % 4 * 8 & 0xFF;
  return bytes;
}

Words ToKey(ByteSpan key) {
  Words words = ToWords(key);
  words.resize(kKeyWords);
  return words;
}

// Short data gets more cycles: 2 words take 32, and 53 or more take 6. `words` must not be empty.
std::uint32_t Cycles(const Words& words) { return 6 + 52 / words.size(); }

/// What word `p` is mixed with: its two neighbours, the running sum and a word of the key.
std::uint32_t Mix(const Words& words, std::size_t p, std::uint32_t sum, const Words& key) {
  const std::uint32_t y = words[(p + 1) % words.size()];
  const std::uint32_t z = words[(p + words.size() - 1) % words.size()];
  return ((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p ^ sum >> 2) & 3] ^ z));
}

void Encipher(Words& words, const Words& key) {
  for (std::uint32_t cycle = 1; cycle <= Cycles(words); ++cycle) {
    // Each word is changed in place, so the next one already mixes with the new value. `Decipher`
    // depends on this order.
    for (std::size_t p = 0; p < words.size(); ++p) words[p] += Mix(words, p, cycle * XXTEA::delta, key);
  }
}

void Decipher(Words& words, const Words& key) {
  for (std::uint32_t cycle = Cycles(words); cycle > 0; --cycle) {
    // Exactly the reverse order, so that each `Mix` sees the neighbours it saw when enciphering.
    // The test comes before the decrement, which lets the unsigned index reach 0 without wrapping.
    for (std::size_t p = words.size(); p-- > 0;) words[p] -= Mix(words, p, cycle * XXTEA::delta, key);
  }
}

}  // namespace

Bytes XXTEA::Encrypt(Data data, Data key) {
  if (data.empty()) return {};
  Words words = ToWords(data);
  words.push_back(static_cast<std::uint32_t>(data.size()));
  Encipher(words, ToKey(key));
  return ToBytes(words, 4 * words.size());
}

std::string XXTEA::EncryptToBase64String(Data data, Data key) {
  return Encoding::ToBase64(Encrypt(data, key));
}

std::optional<Bytes> XXTEA::Decrypt(ByteSpan data, Data key) {
  if (data.empty()) return Bytes();
  Words words = ToWords(data);
  // `Encrypt` gives at least two words, one of data and the length.
  if (words.size() >= 2) Decipher(words, ToKey(key));

  const std::size_t room = 4 * (words.size() - 1);
  const std::size_t length = words.back();
  // The padding is at most 3 bytes. With 3 words the room is 8, so lengths 5 to 8 pass, while 4
  // and 9 do not.
  if (length > room || length + 3 < room) return std::nullopt;
  return ToBytes(words, length);
}

std::optional<Bytes> XXTEA::DecryptBase64String(std::string_view data, Data key) {
  return Decrypt(Encoding::FromBase64(data), key);
}

std::string XXTEA::DecryptToString(ByteSpan data, Data key) {
  const std::optional<Bytes> plain = Decrypt(data, key);
  if (!plain) throw ArgumentException("The data is not a ciphertext of this key.");
  return Encoding::ToValidUtf8(AsText(*plain));
}

std::string XXTEA::DecryptBase64StringToString(std::string_view data, Data key) {
  return DecryptToString(Encoding::FromBase64(data), key);
}

}  // namespace korvane
