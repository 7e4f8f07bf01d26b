#pragma once

#include <cstring>

#include "korvane/online/protobuf/message.h"
#include "korvane/platform/core/encoding.h"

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
  /// The same without a temporary: it replaces what `text` holds.
  void ReadString(std::string& text);
  bool ReadBool() override;
  float ReadFloat() override;
  std::int32_t ReadEnum() override;
  ByteString ReadBytes() override;
  void ReadMessage(IMessage& builder) override;
  void ReadMessage(const Action& fun) override;
  /// An embedded message, with `merge()` in place of a builder's `MergeFrom`.
  template <class Merge>
  void ReadEmbedded(Merge merge);
  std::uint32_t ReadFixed32();
  std::uint64_t ReadFixed64();
  [[gnu::always_inline]] std::int32_t ReadLength() { return static_cast<std::int32_t>(ReadVarint()); }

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
  [[noreturn]] static void ThrowTooDeep();
  [[noreturn]] static void ThrowOutOfRange();

  static bool IsAscii(std::string_view text);

  /// Gives the next `count` bytes, and moves the cursor past them.
  const Byte* Take(int count);
  Byte* Append(std::int64_t count);
  void Grow(std::int64_t count);

  std::uint64_t ReadVarint();
  /// Goes on after the two bytes that gave `value`.
  std::uint64_t ReadLongVarint(std::uint64_t value);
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

[[gnu::always_inline]] inline std::uint64_t MessageStream::ReadVarint() {
  const Byte first = *Take(1);
  if (first < kMore) return first;
  const Byte second = *Take(1);
  const std::uint64_t low = (first & 0x7Fu) | (second & 0x7Fu) << 7;
  return second < kMore ? low : ReadLongVarint(low);
}

[[gnu::always_inline]] inline std::uint32_t MessageStream::ReadTag() {
  if (m_ReadPos == m_WritePos) return 0;
  const std::uint32_t tag = static_cast<std::uint32_t>(ReadVarint());
  if (tag == 0) ThrowInvalidTag();
  return tag;
}

/// Most texts are short, so it reads overlapping words in place of looping over a tail.
inline bool MessageStream::IsAscii(std::string_view text) {
  const auto load = [text]<class Word>(Word word, std::size_t position) {
    std::memcpy(&word, text.data() + position, sizeof word);
    return word;
  };
  const std::size_t size = text.size();
  std::uint64_t seen = 0;
  if (size >= 16) {
    using Block = std::uint64_t __attribute__((vector_size(16)));
    Block blocks = load(Block(), size - 16);
#pragma clang loop unroll(disable)
    for (std::size_t i = 0; i < size - 16; i += 16) blocks |= load(Block(), i);
    seen = blocks[0] | blocks[1];
  } else if (size >= 8) {
    seen = load(seen, 0) | load(seen, size - 8);
  } else if (size >= 4) {
    seen = load(0u, 0) | load(0u, size - 4);
  } else if (size > 0) {
    seen = static_cast<Byte>(text[0] | text[size / 2] | text[size - 1]);
  }
  return (seen & 0x8080'8080'8080'8080) == 0;
}

[[gnu::always_inline]] inline void MessageStream::ReadString(std::string& text) {
  const int length = ReadLength();
  const std::string_view bytes = AsText({Take(length), static_cast<std::size_t>(length)});
  if (!text.empty()) text.clear();
  IsAscii(bytes) ? text.append(bytes) : text = Encoding::ToValidUtf8(bytes);
}

[[gnu::always_inline]] inline int MessageStream::EnterField() {
  const int length = ReadLength();
  if (length < 0 || length > m_WritePos - m_ReadPos) ThrowPastLimit();
  return m_WritePos = m_ReadPos + length;
}

template <class Merge>
void MessageStream::ReadEmbedded(Merge merge) {
  if (m_Depth == kMaxDepth) ThrowTooDeep();
  const int limit = m_WritePos;
  const int end = EnterField();
  ++m_Depth;
  try {
    merge();
  } catch (...) {
    --m_Depth;
    throw;
  }
  --m_Depth;
  m_ReadPos = end;
  m_WritePos = limit;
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
