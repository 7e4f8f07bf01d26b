#pragma once

#include <bit>

#include "korvane/online/protobuf/message.h"

namespace korvane::ProtoCodec {

/// The encoded sizes of values, without their tags. A bool takes 1 byte and a float 4.
class ComputeSize {
 public:
  static constexpr int ComputeRawVarint64Size(std::uint64_t value) {
    return value < 0x80 ? 1 : (static_cast<int>(std::bit_width(value)) + 6) / 7;
  }
  static constexpr int ComputeRawVarint32Size(std::uint32_t value) { return ComputeRawVarint64Size(value); }
  static constexpr int ComputeInt64Size(std::int64_t value) { return ComputeRawVarint64Size(value); }
  static constexpr int ComputeInt32Size(std::int32_t value) { return ComputeInt64Size(value); }
  static constexpr int ComputeEnumSize(std::int32_t value) { return ComputeInt32Size(value); }
  static constexpr int ComputeUInt32Size(std::uint32_t value) { return ComputeRawVarint32Size(value); }
  static constexpr int ComputeLengthSize(std::int32_t length) { return ComputeRawVarint32Size(length); }

  static int ComputeStringSize(std::string_view text) { return Delimited(static_cast<int>(text.size())); }
  static int ComputeBytesSize(const ByteString& bytes) { return Delimited(bytes.Length()); }
  static int ComputeMessageSize(const IMessage& message) { return Delimited(message.CalculateSize()); }

 private:
  static constexpr int Delimited(int length) { return ComputeLengthSize(length) + length; }
};

}  // namespace korvane::ProtoCodec
