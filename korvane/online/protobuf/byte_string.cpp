#include "korvane/online/protobuf/byte_string.h"

#include <algorithm>
#include <cstring>

#include "korvane/platform/core/errors.h"

namespace korvane::ProtoCodec {

const ByteString& ByteString::empty() {
  static const ByteString s_Empty = AttachBytes(Bytes());
  return s_Empty;
}

ByteString ByteString::AttachBytes(std::shared_ptr<Bytes> bytes) {
  ByteString result;
  result.m_Bytes = std::move(bytes);
  return result;
}

ByteString ByteString::AttachBytes(Bytes bytes) {
  return AttachBytes(std::make_shared<Bytes>(std::move(bytes)));
}

std::int32_t ByteString::GetHashCode() const {
  std::uint32_t hash = 23;
  for (const std::uint8_t byte : span()) hash = hash * 31 + byte;
  return static_cast<std::int32_t>(hash);
}

bool ByteString::operator==(const ByteString& other) const {
  return std::equal(begin(), end(), other.begin(), other.end());
}

void ByteArray::Copy(ByteSpan src, int srcOffset, std::span<std::uint8_t> dst, int dstOffset, int count) {
  if (srcOffset < 0 || dstOffset < 0 || count < 0 || count > std::ssize(src) - srcOffset ||
      count > std::ssize(dst) - dstOffset) {
    throw ArgumentException("The range lies outside the array.");
  }
  if (count > 0) std::memmove(dst.data() + dstOffset, src.data() + srcOffset, count);
}

void ByteArray::Reverse(std::span<std::uint8_t> bytes) { std::reverse(bytes.begin(), bytes.end()); }

}  // namespace korvane::ProtoCodec
