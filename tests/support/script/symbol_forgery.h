#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

/// A change to a symbols file, and what the refusal of the changed file says.
struct SymbolLie {
  const char* what;
  std::function<void(SymbolForgery&)> forge;
  const char* refusal;
};

/// Lies of the header and its table of parts, which the checks refuse before they read a record, and whose
/// first four crash the runtime when a trace is built.
inline std::vector<SymbolLie> HeaderLies() {
  using F = SymbolForgery;
  constexpr std::uint32_t kFar = 0x7ffffff0;
  return {
      {"the method table's offset 0x7ffffff0", [](F& file) { file.Set(F::kMethodOffset, kFar); },
       "table of methods lies outside the file"},
      {"the method count 0x7fffffff", [](F& file) { file.Set(F::kMethodCount, 0x7fffffff); },
       "table of methods has"},
      {"the source table's offset 0x7ffffff0", [](F& file) { file.Set(F::kSourceOffset, kFar); },
       "table of source files lies outside the file"},
      {"a header alone whose size says 36", [](F& file) { file.CutTo(36); }, "They are cut short."},
      {"empty", [](F& file) { file.bytes.clear(); }, "They are empty."},
      {"half, with its size to match", [](F& file) { file.CutTo(file.bytes.size() / 2); },
       "outside the file"},
      {"of another build", [](F& file) { file.bytes[16] ^= 1; }, "another build of the assembly"},
      {"a method table whose end is past 32 bits",
       [](F& file) { file.Set(F::kMethodOffset, 0 - file[F::kMethodSize] + 200); },
       "table of methods lies outside the file"},
      {"a method count that overflows 32 bits when multiplied",
       [](F& file) {
         file.Set(F::kMethodCount, 0x15555556);
         file.Set(F::kMethodSize, 8);
       },
       "table of methods has 8 bytes"},
      {"lines of range 0", [](F& file) { file.Set(F::kLineRange, 0); }, "range of 0"},
      {"a table that begins in the header", [](F& file) { file.Set(F::kUnitOffset, F::kHeaderSize - 1); },
       "Their table of compile units lies outside the file."},
      {"an opcode base one past its bound", [](F& file) { file.Set(F::kOpcodeBase, 256); },
       "Their line numbers have an opcode base of 256."},
  };
}

}  // namespace korvane::test
