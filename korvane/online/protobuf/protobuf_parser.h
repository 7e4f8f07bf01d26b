#pragma once

#include <functional>

#include "korvane/online/protobuf/message_stream.h"
#include "korvane/online/protobuf/records.h"
#include "korvane/platform/core/encoding.h"

namespace korvane {

/// A message of any class, compiled or scripted. Null where there is none.
using MessagePtr = std::shared_ptr<ProtoCodec::IMessage>;

/// The compiled message classes that a parser can find by name.
class MessageTypes {
 public:
  /// `fullName` includes the namespace, as in "Proto.Chat".
  template <std::derived_from<ProtoCodec::IMessage> T>
  static void Register(std::string fullName) {
    Register(std::move(fullName), [] { return std::make_shared<T>(); });
  }

  /// A new message of the compiled class of that name, or else of the script's. Null, with a warning, when
  /// there is no such message class: names come from the network, so nothing else is ever constructed.
  static MessagePtr Create(const std::string& fullName);

 private:
  static void Register(std::string fullName, std::function<MessagePtr()> create);
};

/// Turns messages into bytes, Base64 or envelopes, and back. Its two buffers serve every call, so it belongs
/// to one thread, and a message must not use it from inside `WriteTo` or `MergeFrom`.
///
/// Decoding throws `FormatException` for malformed Base64 and `InvalidProtocolBufferException` for a
/// malformed message.
class ProtobufParser {
 public:
  static constexpr int kDefaultCapacity = 4096;

  explicit ProtobufParser(int capacity = kDefaultCapacity);

  static ProtobufParser& main();

  ProtoCodec::MessageStream& GetEncodeStream() { return m_EncodeStream; }
  ProtoCodec::MessageStream& GetDecodeStream() { return m_DecodeStream; }

  Bytes Encode(const ProtoCodec::IMessage& message);
  std::string EncodeToBase64(const ProtoCodec::IMessage& message);
  ProtobufData EncodeToProtobufData(const ProtoCodec::IMessage& message);

  /// Null when `protoNamespace` has no message class of that name.
  MessagePtr DecodeFromBase64(const std::string& typeName, std::string_view base64);
  MessagePtr DecodeFromProtobufData(const ProtobufData& envelope);

  template <class T>
  T Decode(ByteSpan bytes) {
    T message;
    Merge(bytes, message);
    return message;
  }

  template <class T>
  T DecodeFromBase64(std::string_view base64) {
    return Decode<T>(Encoding::FromBase64(base64));
  }

  /// Stands in front of every type name that is decoded, unless it is empty.
  std::string protoNamespace = "Proto";

 private:
  /// Good until the next encoding.
  ByteSpan EncodeInPlace(const ProtoCodec::IMessage& message);
  void Merge(ByteSpan bytes, ProtoCodec::IMessage& message);

  ProtoCodec::MessageStream m_EncodeStream;
  ProtoCodec::MessageStream m_DecodeStream;
};

}  // namespace korvane
