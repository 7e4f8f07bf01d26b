#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "korvane/platform/core/base.h"

namespace korvane::test {

/// The symbols that mcs wrote for a test script, to be changed as an attacker would change them. It knows
/// the file's layout on its own, from the runtime's header and from files that mcs writes.
struct SymbolForgery {
  /// The fields of the table after the 32 bytes of magic number, versions and build id.
  enum Field {
    kTotalSize,
    kDataOffset,
    kDataSize,
    kUnitCount,
    kUnitOffset,
    kUnitSize,
    kSourceCount,
    kSourceOffset,
    kSourceSize,
    kMethodCount,
    kMethodOffset,
    kMethodSize,
    kTypeCount,
    kScopeCount,
    kScopeOffset,
    kScopeSize,
    kLineBase,
    kLineRange,
    kOpcodeBase,
  };
  static constexpr std::size_t kHeaderSize = 112;

  std::uint32_t U32(std::size_t at) const {
    std::uint32_t value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
  }
  void Put(std::size_t at, std::uint32_t value) { std::memcpy(bytes.data() + at, &value, sizeof value); }

  std::uint32_t operator[](Field field) const { return U32(32 + 4 * field); }
  void Set(Field field, std::uint32_t value) { Put(32 + 4 * field, value); }

  // Where the fields of an entry stand: a method's token, record and line table; a source file's number
  // and record.
  std::size_t Method(std::uint32_t index, int field) const {
    return (*this)[kMethodOffset] + 12 * index + 4 * field;
  }
  std::size_t Source(std::uint32_t index, int field) const {
    return (*this)[kSourceOffset] + 8 * index + 4 * field;
  }

  /// Where `text` first stands.
  std::size_t Find(std::string_view text) const {
    return static_cast<std::size_t>(std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) -
                                    bytes.begin());
  }
  void Write(std::size_t at, std::string_view text) { std::ranges::copy(text, bytes.begin() + at); }

  /// Adds `data` at the end, and makes the data section reach to there, over the tables. Gives its offset.
  std::uint32_t Append(std::string_view data) {
    const auto at = static_cast<std::uint32_t>(bytes.size());
    bytes.insert(bytes.end(), data.begin(), data.end());
    Set(kTotalSize, static_cast<std::uint32_t>(bytes.size()));
    Set(kDataSize, static_cast<std::uint32_t>(bytes.size()) - (*this)[kDataOffset]);
    return at;
  }

  /// `value` as a LEB128 number.
  static std::string Number(std::uint64_t value) {
    std::string number;
    do {
      number += static_cast<char>((value & 0x7f) | (value > 0x7f ? 0x80 : 0));
      value >>= 7;
    } while (value);
    return number;
  }

  /// The first bytes, with the size field set to match where there is one.
  void CutTo(std::size_t size) {
    bytes.resize(size);
    if (size >= 36) Set(kTotalSize, static_cast<std::uint32_t>(size));
  }

  Bytes bytes;
};

}  // namespace korvane::test
