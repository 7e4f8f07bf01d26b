#pragma once

#include <memory>

#include "korvane/platform/core/base.h"

namespace korvane::ProtoCodec {

/// The value of a bytes field. Copies share one array, and one without an array counts as empty.
class ByteString {
 public:
  ByteString() = default;

  static const ByteString& empty();
  /// Wraps the array without copying it.
  static ByteString AttachBytes(std::shared_ptr<Bytes> bytes);
  static ByteString AttachBytes(Bytes bytes);

  const std::shared_ptr<Bytes>& buffer() const { return m_Bytes; }
  ByteSpan span() const { return m_Bytes ? ByteSpan(*m_Bytes) : ByteSpan(); }
  int Length() const { return static_cast<int>(span().size()); }
  auto begin() const { return span().begin(); }
  auto end() const { return span().end(); }

  std::int32_t GetHashCode() const;
  bool operator==(const ByteString& other) const;

 private:
  std::shared_ptr<Bytes> m_Bytes;
};

class ByteArray {
 public:
  /// Throws `ArgumentException` when a range lies outside its array.
  static void Copy(ByteSpan src, int srcOffset, std::span<std::uint8_t> dst, int dstOffset, int count);
  static void Reverse(std::span<std::uint8_t> bytes);
};

}  // namespace korvane::ProtoCodec
