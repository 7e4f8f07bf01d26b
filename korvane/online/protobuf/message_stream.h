#pragma once

#include <cstring>

#include "korvane/online/protobuf/message.h"

namespace korvane::ProtoCodec {

/// Reads and writes over one buffer that only ever grows. The write cursor is also the read limit.
///
/// After an error the cursors stay where it left them; setting both makes the stream usable again. They may
/// be set to anything, and an access outside the buffer then throws `ArgumentException`.
class MessageStream final : public IReadStream, public IWriteStream {
 public:
  static constexpr int kMaxDepth = 100;

  explicit MessageStream(int capacity);
  /// Takes `data` as its buffer. Nothing can be read until the write cursor is set.
  explicit MessageStream(Bytes data);

  int ReadPos() const { return m_ReadPos; }
  void setReadPos(int position) { m_ReadPos = position; }
  int WritePos() const { return m_WritePos; }
  void setWritePos(int position) { m_WritePos = position; }
  int ReadSize() const { return static_cast<int>(std::int64_t{m_WritePos} - m_ReadPos); }
  int WriteRemain() const { return static_cast<int>(std::ssize(m_Buffer) - m_WritePos); }
  /// All of the capacity.
  const Bytes& Buffer() const { return m_Buffer; }

  void SkipLastField(std::uint32_t tag) override;
  std::uint32_t ReadTag() override;
  std::int32_t ReadInt32() override;
  std::uint32_t ReadUInt32() override;
  std::int64_t ReadInt64() override;
  std::string ReadString() override;
  bool ReadBool() override;
  float ReadFloat() override;
  std::int32_t ReadEnum() override;
  ByteString ReadBytes() override;
  void ReadMessage(IMessage& builder) override;
  void ReadMessage(const Action& fun) override;
  std::uint32_t ReadFixed32();
  std::uint64_t ReadFixed64();
  std::int32_t ReadLength();

  void WriteRawTag(Byte b1) override;
  void WriteRawTag(Byte b1, Byte b2) override;
  void WriteRawTag(Byte b1, Byte b2, Byte b3) override;
  void WriteRawTag(Byte b1, Byte b2, Byte b3, Byte b4) override;
  void WriteRawTag(Byte b1, Byte b2, Byte b3, Byte b4, Byte b5) override;
  void WriteInt32(std::int32_t value) override;
  void WriteInt64(std::int64_t value) override;
  void WriteUInt32(std::uint32_t value) override;
  void WriteString(std::string_view value) override;
  void WriteBool(bool value) override;
  void WriteFloat(float value) override;
  void WriteBytes(const ByteString& value) override;
  void WriteMessage(const IMessage& value) override;
  void WriteEnum(std::int32_t value) override;
  void WriteLength(std::int32_t length);

  /// Raw appends, low byte first. `data` must not be part of this stream's buffer.
  void Write(Byte value);
  void Write(bool value);
  void Write(std::int16_t value);
  void Write(std::uint16_t value);
  void Write(ByteSpan data);
  void Write(ByteSpan data, int offset, int count);

 private:
  /// Set in every byte of a varint but the last.
  static constexpr Byte kMore = 0x80;

  [[noreturn]] static void ThrowPastLimit();
  [[noreturn]] static void ThrowInvalidTag();
  [[noreturn]] static void ThrowOutOfRange();

  /// Gives the next `count` bytes, and moves the cursor past them.
  const Byte* Take(int count);
  Byte* Append(std::int64_t count);
  void Grow(std::int64_t count);

  std::uint64_t ReadVarint();
  std::uint64_t ReadLongVarint();
  /// Reads a length, narrows the read limit to it, and gives the new limit.
  int EnterField();
  void WriteVarint(std::uint64_t value);
  void WriteLongVarint(std::uint64_t value);

  Bytes m_Buffer;
  int m_ReadPos = 0;
  int m_WritePos = 0;
  int m_Depth = 0;
};

// What runs for every field is inline, for messages that know which stream they are given.

inline const std::uint8_t* MessageStream::Take(int count) {
  const std::int64_t end = std::int64_t{m_ReadPos} + count;
  if (count < 0 || end > m_WritePos) ThrowPastLimit();
  if (m_ReadPos < 0 || end > std::ssize(m_Buffer)) ThrowOutOfRange();
  m_ReadPos = static_cast<int>(end);
  return m_Buffer.data() + (end - count);
}

inline std::uint64_t MessageStream::ReadVarint() {
  const bool hasByte = m_ReadPos < m_WritePos && static_cast<std::size_t>(m_ReadPos) < m_Buffer.size();
  if (hasByte && m_Buffer[m_ReadPos] < kMore) return m_Buffer[m_ReadPos++];
  return ReadLongVarint();
}

inline std::uint32_t MessageStream::ReadTag() {
  if (m_ReadPos == m_WritePos) return 0;
  const std::uint32_t tag = static_cast<std::uint32_t>(ReadVarint());
  if (tag == 0) ThrowInvalidTag();
  return tag;
}

inline std::uint8_t* MessageStream::Append(std::int64_t count) {
  if (m_WritePos < 0 || m_WritePos + count > std::ssize(m_Buffer)) Grow(count);
  Byte* place = m_Buffer.data() + m_WritePos;
  m_WritePos += static_cast<int>(count);
  return place;
}

inline void MessageStream::WriteVarint(std::uint64_t value) {
  if (value >= kMore) return WriteLongVarint(value);
  *Append(1) = static_cast<Byte>(value);
}

inline void MessageStream::WriteRawTag(Byte b1) { *Append(1) = b1; }

inline void MessageStream::WriteInt64(std::int64_t value) { WriteVarint(static_cast<std::uint64_t>(value)); }

inline void MessageStream::WriteString(std::string_view value) {
  WriteVarint(value.size());
  if (!value.empty()) std::memcpy(Append(std::ssize(value)), value.data(), value.size());
}

}  // namespace korvane::ProtoCodec
