#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "korvane/platform/core/base.h"

namespace korvane::test {

/// An Ed25519 public key with which a signature proves nothing, in hexadecimal.
struct WeakKey {
  const char* problem;
  const char* hex;
};

/// The first eight are the points of small order, each written the one right way, and the next four are
/// such points written another way. Under any of these twelve, a signature whose R is one of those eight and
/// whose S is 0 fits a message whenever the message's digest happens to fall right, which it does for about
/// every other message. The last two are no such key, and no forgery is known for them: they are refused
/// for being written another way, or for being no point.
inline constexpr WeakKey kWeakKeys[] = {
    {"the neutral point", "0100000000000000000000000000000000000000000000000000000000000000"},
    {"all zeros, of order 4", "0000000000000000000000000000000000000000000000000000000000000000"},
    {"of order 4", "0000000000000000000000000000000000000000000000000000000000000080"},
    {"of order 2", "ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f"},
    {"of order 8", "26e8958fc2b227b045c3f489f2ef98f0d5dfac05d3c63339b13802886d53fc05"},
    {"of order 8", "26e8958fc2b227b045c3f489f2ef98f0d5dfac05d3c63339b13802886d53fc85"},
    {"of order 8", "c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac037a"},
    {"of order 8", "c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac03fa"},
    {"the neutral point, with x = -0", "0100000000000000000000000000000000000000000000000000000000000080"},
    {"of order 2, with x = -0", "ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"},
    {"all zeros, with y written as p", "edffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f"},
    {"the neutral point, with y written as p + 1",
     "eeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f"},
    {"a point of large order, with y written as p + 3",
     "f0ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f"},
    {"no point of the curve", "0200000000000000000000000000000000000000000000000000000000000000"},
};
inline constexpr std::size_t kSmallOrderPoints = 8;
/// The keys of small order, however written: the first twelve.
inline constexpr std::size_t kForgeableKeys = 12;
/// A message for which, under each of the first `kForgeableKeys` keys, the cryptography library by itself
/// takes one of `SmallOrderForgeries` as its signature. It was found by trying "any catalog at all 0", "… 1"
/// and on.
inline constexpr std::string_view kForgedMessage = "any catalog at all 13";

inline Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)));
  return bytes;
}

/// The signatures that a forger tries under a key of small order: R one of those points, and S 0.
inline std::vector<Bytes> SmallOrderForgeries() {
  std::vector<Bytes> signatures;
  for (std::size_t i = 0; i < kSmallOrderPoints; ++i) {
    Bytes signature = FromHex(kWeakKeys[i].hex);
    signature.resize(64);
    signatures.push_back(std::move(signature));
  }
  return signatures;
}

}  // namespace korvane::test
