#pragma once

#include <string>

#include "korvane/online/protobuf/byte_string.h"
#include "korvane/platform/core/delegate.h"
#include "korvane/platform/core/errors.h"

/// The protocol buffers wire format. There are no schemas: a message drives the streams itself, tag by tag.
namespace korvane::ProtoCodec {

class IReadStream;
class IWriteStream;

using Action = platform::Action<>;

/// What every message, compiled or scripted, can do.
class IMessage {
 public:
  virtual ~IMessage() = default;

  /// Reads tags until `ReadTag` gives 0, and hands those it does not know to `SkipLastField`.
  virtual void MergeFrom(IReadStream& input) = 0;
  virtual void WriteTo(IWriteStream& output) const = 0;
  /// Exactly the number of bytes that `WriteTo` writes.
  virtual int CalculateSize() const = 0;

  /// The name that it goes by in an envelope: that of its class, without namespace or enclosing class.
  virtual std::string typeName() const;
};

/// Malformed input throws `InvalidProtocolBufferException`.
class IReadStream {
 public:
  virtual ~IReadStream() = default;

  /// Throws `InvalidOperationException` for the tag 0 and for a group.
  virtual void SkipLastField(std::uint32_t tag) = 0;
  /// 0 at the end of the message.
  virtual std::uint32_t ReadTag() = 0;
  virtual std::int32_t ReadInt32() = 0;
  virtual std::uint32_t ReadUInt32() = 0;
  virtual std::int64_t ReadInt64() = 0;
  /// What is not UTF-8 becomes U+FFFD.
  virtual std::string ReadString() = 0;
  virtual bool ReadBool() = 0;
  virtual float ReadFloat() = 0;
  virtual std::int32_t ReadEnum() = 0;
  virtual ByteString ReadBytes() = 0;
  virtual void ReadMessage(IMessage& builder) = 0;
  /// A packed field: calls `fun`, which reads one element, until the field is used up.
  virtual void ReadMessage(const Action& fun) = 0;
};

class IWriteStream {
 public:
  using Byte = std::uint8_t;

  virtual ~IWriteStream() = default;

  /// The bytes of a tag that is already a varint.
  virtual void WriteRawTag(Byte b1) = 0;
  virtual void WriteRawTag(Byte b1, Byte b2) = 0;
  virtual void WriteRawTag(Byte b1, Byte b2, Byte b3) = 0;
  virtual void WriteRawTag(Byte b1, Byte b2, Byte b3, Byte b4) = 0;
  virtual void WriteRawTag(Byte b1, Byte b2, Byte b3, Byte b4, Byte b5) = 0;
  virtual void WriteInt32(std::int32_t value) = 0;
  virtual void WriteInt64(std::int64_t value) = 0;
  virtual void WriteUInt32(std::uint32_t value) = 0;
  virtual void WriteString(std::string_view value) = 0;
  virtual void WriteBool(bool value) = 0;
  virtual void WriteFloat(float value) = 0;
  virtual void WriteBytes(const ByteString& value) = 0;
  virtual void WriteMessage(const IMessage& value) = 0;
  virtual void WriteEnum(std::int32_t value) = 0;
};

class WireFormat {
 public:
  enum class WireType : std::uint32_t { Varint, Fixed64, LengthDelimited, StartGroup, EndGroup, Fixed32 };

  static constexpr WireType GetTagWireType(std::uint32_t tag) { return static_cast<WireType>(tag & 7); }
};

class InvalidProtocolBufferException : public IOException {
 public:
  /// A length is negative, or a value runs past the end of its message.
  static InvalidProtocolBufferException NegativeSize();
  static InvalidProtocolBufferException MalformedVarint();
  static InvalidProtocolBufferException InvalidTag();
  static InvalidProtocolBufferException NestedTooDeeply();

 private:
  explicit InvalidProtocolBufferException(const std::string& message) : IOException(message) {}
};

}  // namespace korvane::ProtoCodec
