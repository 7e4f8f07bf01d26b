#include "korvane/online/protobuf/message_stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "korvane/online/protobuf/compute_size.h"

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

}  // namespace

void MessageStream::ThrowPastLimit() { throw InvalidProtocolBufferException::NegativeSize(); }
void MessageStream::ThrowInvalidTag() { throw InvalidProtocolBufferException::InvalidTag(); }
void MessageStream::ThrowTooDeep() { throw InvalidProtocolBufferException::NestedTooDeeply(); }
void MessageStream::ThrowOutOfRange() {
  throw ArgumentException("Index was outside the bounds of the array.");
}

MessageStream::MessageStream(int capacity) {
  if (capacity < 0) throw ArgumentException("The capacity is negative.");
  m_Buffer.resize(capacity);
}

MessageStream::MessageStream(Bytes data) : m_Buffer(std::move(data)) {}

std::uint64_t MessageStream::ReadLongVarint(std::uint64_t value) {
  for (int shift = 14; shift < 64; shift += 7) {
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
bool MessageStream::ReadBool() { return *Take(1) != 0; }
float MessageStream::ReadFloat() { return std::bit_cast<float>(ReadFixed32()); }
std::uint32_t MessageStream::ReadFixed32() { return LittleEndian<std::uint32_t>(Take(4)); }
std::uint64_t MessageStream::ReadFixed64() { return LittleEndian<std::uint64_t>(Take(8)); }

std::string MessageStream::ReadString() {
  std::string text;
  ReadString(text);
  return text;
}

ByteString MessageStream::ReadBytes() {
  const int length = ReadLength();
  const Byte* bytes = Take(length);
  return ByteString::AttachBytes(Bytes(bytes, bytes + length));
}

void MessageStream::ReadMessage(IMessage& builder) {
  ReadEmbedded([&] { builder.MergeFrom(*this); });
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
  const int size = ComputeSize::ComputeRawVarint64Size(value);
  // Only near the buffer's end is room made a byte at a time.
  Byte* next = size <= WriteRemain() ? Append(size) : nullptr;
  const auto put = [&](std::uint64_t byte) { *(next ? next++ : Append(1)) = static_cast<Byte>(byte); };
  for (; value >= kMore; value >>= 7) put(value | kMore);
  put(value);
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
