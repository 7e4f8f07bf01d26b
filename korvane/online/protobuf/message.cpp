#include "korvane/online/protobuf/message.h"

#include "korvane/platform/core/names.h"

namespace korvane::ProtoCodec {

std::string IMessage::typeName() const { return SimpleTypeName(typeid(*this)); }

InvalidProtocolBufferException InvalidProtocolBufferException::NegativeSize() {
  return InvalidProtocolBufferException(
      "CodedInputStream encountered an embedded string or message which claimed to have negative size.");
}

InvalidProtocolBufferException InvalidProtocolBufferException::MalformedVarint() {
  return InvalidProtocolBufferException("CodedInputStream encountered a malformed varint.");
}

InvalidProtocolBufferException InvalidProtocolBufferException::InvalidTag() {
  return InvalidProtocolBufferException("Protocol message contained an invalid tag (zero).");
}

InvalidProtocolBufferException InvalidProtocolBufferException::NestedTooDeeply() {
  return InvalidProtocolBufferException("The embedded messages are nested too deeply.");
}

}  // namespace korvane::ProtoCodec
