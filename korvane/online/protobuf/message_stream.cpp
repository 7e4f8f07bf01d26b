#include "korvane/online/protobuf/message_stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "korvane/platform/core/encoding.h"

namespace korvane::ProtoCodec {
namespace {

using Byte = std::uint8_t;

constexpr std::int64_t kMaxCapacity = std::numeric_limits<int>::max();

template <class T>
T LittleEndian(const Byte* bytes) {
  T value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) value |= T{bytes[i]} << 8 * i;
  return value;
}

template <class Word>
Word Load(const Byte* bytes) {
  Word word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

/// Most texts are short, so it reads overlapping words in place of looping over a tail.
bool IsAscii(const Byte* bytes, int count) {
  std::uint64_t seen = 0;
  if (count >= 8) {
    seen = Load<std::uint64_t>(bytes + count - 8);
    for (int i = 0; i < count - 8; i += 8) seen |= Load<std::uint64_t>(bytes + i);
  } else if (count >= 4) {
    seen = Load<std::uint32_t>(bytes) | Load<std::uint32_t>(bytes + count - 4);
  } else if (count > 0) {
    seen = bytes[0] | bytes[count / 2] | bytes[count - 1];
  }
  return (seen & 0x8080'8080'8080'8080) == 0;
}

}  // namespace

void MessageStream::ThrowPastLimit() { throw InvalidProtocolBufferException::NegativeSize(); }
void MessageStream::ThrowInvalidTag() { throw InvalidProtocolBufferException::InvalidTag(); }
void MessageStream::ThrowOutOfRange() {
  throw ArgumentException("Index was outside the bounds of the array.");
}

MessageStream::MessageStream(int capacity) {
  if (capacity < 0) throw ArgumentException("The capacity is negative.");
  m_Buffer.resize(capacity);
}

MessageStream::MessageStream(Bytes data) : m_Buffer(std::move(data)) {}

std::uint64_t MessageStream::ReadLongVarint() {
  std::uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const Byte byte = *Take(1);
    value |= std::uint64_t{byte & 0x7Fu} << shift;
    if (byte < kMore) return value;
  }
  throw InvalidProtocolBufferException::MalformedVarint();
}

std::uint32_t MessageStream::ReadUInt32() { return static_cast<std::uint32_t>(ReadVarint()); }
std::int32_t MessageStream::ReadInt32() { return static_cast<std::int32_t>(ReadVarint()); }
std::int64_t MessageStream::ReadInt64() { return static_cast<std::int64_t>(ReadVarint()); }
std::int32_t MessageStream::ReadEnum() { return ReadInt32(); }
std::int32_t MessageStream::ReadLength() { return ReadInt32(); }
bool MessageStream::ReadBool() { return *Take(1) != 0; }
float MessageStream::ReadFloat() { return std::bit_cast<float>(ReadFixed32()); }
std::uint32_t MessageStream::ReadFixed32() { return LittleEndian<std::uint32_t>(Take(4)); }
std::uint64_t MessageStream::ReadFixed64() { return LittleEndian<std::uint64_t>(Take(8)); }

std::string MessageStream::ReadString() {
  const int length = ReadLength();
  const Byte* bytes = Take(length);
  const std::string_view text = AsText({bytes, bytes + length});
  return IsAscii(bytes, length) ? std::string(text) : Encoding::ToValidUtf8(text);
}

ByteString MessageStream::ReadBytes() {
  const int length = ReadLength();
  const Byte* bytes = Take(length);
  return ByteString::AttachBytes(Bytes(bytes, bytes + length));
}

inline int MessageStream::EnterField() {
  const int length = ReadLength();
  if (length < 0 || length > m_WritePos - m_ReadPos) ThrowPastLimit();
  return m_WritePos = m_ReadPos + length;
}

void MessageStream::ReadMessage(IMessage& builder) {
  if (m_Depth == kMaxDepth) throw InvalidProtocolBufferException::NestedTooDeeply();
  const int limit = m_WritePos;
  const int end = EnterField();
  ++m_Depth;
  try {
    builder.MergeFrom(*this);
  } catch (...) {
    --m_Depth;
    throw;
  }
  --m_Depth;
  m_ReadPos = end;
  m_WritePos = limit;
}

void MessageStream::ReadMessage(const Action& fun) {
  if (!fun) throw ArgumentException("A packed field needs a function that reads its elements.");
  const int limit = m_WritePos;
  const int end = EnterField();
  while (m_ReadPos < end) fun();
  m_ReadPos = end;
  m_WritePos = limit;
}

void MessageStream::SkipLastField(std::uint32_t tag) {
  if (tag == 0) throw InvalidOperationException("SkipLastField cannot be called at the end of a stream");
  switch (WireFormat::GetTagWireType(tag)) {
    using enum WireFormat::WireType;
    case Varint:
      ReadVarint();
      break;
    case Fixed64:
      Take(8);
      break;
    case LengthDelimited:
      Take(ReadLength());
      break;
    case Fixed32:
      Take(4);
      break;
    case StartGroup:
    case EndGroup:
      throw InvalidOperationException("SkipLastField cannot be called by StartGroup or EndGroup!");
  }
}

void MessageStream::Grow(std::int64_t count) {
  const std::int64_t size = std::ssize(m_Buffer);
  const std::int64_t capacity = std::min(std::max(2 * size, size + count), kMaxCapacity);
  if (m_WritePos < 0 || m_WritePos + count > capacity) ThrowOutOfRange();
  m_Buffer.resize(capacity);
}

void MessageStream::WriteLongVarint(std::uint64_t value) {
  for (; value >= kMore; value >>= 7) *Append(1) = static_cast<Byte>(value | kMore);
  *Append(1) = static_cast<Byte>(value);
}

void MessageStream::Write(Byte value) { *Append(1) = value; }
void MessageStream::Write(bool value) { *Append(1) = value; }
void MessageStream::Write(std::int16_t value) { Write(static_cast<std::uint16_t>(value)); }
void MessageStream::Write(std::uint16_t value) { Write(std::array{Byte(value), Byte(value >> 8)}); }

void MessageStream::Write(ByteSpan data) {
  if (!data.empty()) std::memcpy(Append(std::ssize(data)), data.data(), data.size());
}

void MessageStream::Write(ByteSpan data, int offset, int count) {
  if (offset < 0 || count < 0 || count > std::ssize(data) - offset) ThrowOutOfRange();
  Write(data.subspan(offset, count));
}

void MessageStream::WriteRawTag(Byte b1, Byte b2) { Write(std::array{b1, b2}); }
void MessageStream::WriteRawTag(Byte b1, Byte b2, Byte b3) { Write(std::array{b1, b2, b3}); }
void MessageStream::WriteRawTag(Byte b1, Byte b2, Byte b3, Byte b4) { Write(std::array{b1, b2, b3, b4}); }
void MessageStream::WriteRawTag(Byte b1, Byte b2, Byte b3, Byte b4, Byte b5) {
  Write(std::array{b1, b2, b3, b4, b5});
}

void MessageStream::WriteInt32(std::int32_t value) { WriteInt64(value); }
void MessageStream::WriteUInt32(std::uint32_t value) { WriteVarint(value); }
void MessageStream::WriteEnum(std::int32_t value) { WriteInt32(value); }
void MessageStream::WriteLength(std::int32_t length) { WriteVarint(static_cast<std::uint32_t>(length)); }
void MessageStream::WriteBool(bool value) { Write(value); }

void MessageStream::WriteFloat(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  Write(std::array{Byte(bits), Byte(bits >> 8), Byte(bits >> 16), Byte(bits >> 24)});
}

void MessageStream::WriteBytes(const ByteString& value) { WriteString(AsText(value.span())); }

void MessageStream::WriteMessage(const IMessage& value) {
  WriteLength(value.CalculateSize());
  value.WriteTo(*this);
}

}  // namespace korvane::ProtoCodec
