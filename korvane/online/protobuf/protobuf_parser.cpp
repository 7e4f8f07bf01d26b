#include "korvane/online/protobuf/protobuf_parser.h"

#include <map>

#include "korvane/platform/core/log.h"
#include "korvane/scripthost/domain/ilr_app.h"

namespace korvane {
namespace {

std::map<std::string, std::function<MessagePtr()>> s_CompiledTypes;

}  // namespace

void MessageTypes::Register(std::string fullName, std::function<MessagePtr()> create) {
  s_CompiledTypes[std::move(fullName)] = std::move(create);
}

MessagePtr MessageTypes::Create(const std::string& fullName) {
  if (const auto compiled = s_CompiledTypes.find(fullName); compiled != s_CompiledTypes.end())
    return compiled->second();

  const ScriptType* scripted = ILRApp::app() ? ILRApp::app()->FindType(fullName) : nullptr;
  if (scripted && scripted->isScriptClass() && scripted->Is<ProtoCodec::IMessage>())
    return scripted->Instantiate().As<ProtoCodec::IMessage>();
  Log::Warning("There is no message class named {}.", fullName);
  return nullptr;
}

ProtobufParser::ProtobufParser(int capacity) : m_EncodeStream(capacity), m_DecodeStream(capacity) {}

ProtobufParser& ProtobufParser::main() {
  static ProtobufParser s_MainParser;
  return s_MainParser;
}

Bytes ProtobufParser::Encode(const ProtoCodec::IMessage& message) {
  const ByteSpan bytes = EncodeInPlace(message);
  return {bytes.begin(), bytes.end()};
}

std::string ProtobufParser::EncodeToBase64(const ProtoCodec::IMessage& message) {
  return Encoding::ToBase64(EncodeInPlace(message));
}

ProtobufData ProtobufParser::EncodeToProtobufData(const ProtoCodec::IMessage& message) {
  ProtobufData envelope;
  envelope.type = message.typeName();
  envelope.data = EncodeToBase64(message);
  return envelope;
}

MessagePtr ProtobufParser::DecodeFromBase64(const std::string& typeName, std::string_view base64) {
  MessagePtr message =
      MessageTypes::Create(protoNamespace.empty() ? typeName : protoNamespace + "." + typeName);
  if (message) Merge(Encoding::FromBase64(base64), *message);
  return message;
}

MessagePtr ProtobufParser::DecodeFromProtobufData(const ProtobufData& envelope) {
  return DecodeFromBase64(envelope.type, envelope.data);
}

ByteSpan ProtobufParser::EncodeInPlace(const ProtoCodec::IMessage& message) {
  m_EncodeStream.setWritePos(0);
  message.WriteTo(m_EncodeStream);
  // A script's message can reach the cursor.
  if (m_EncodeStream.WritePos() < 0 || m_EncodeStream.WriteRemain() < 0)
    throw InvalidOperationException("The message left the write cursor outside the buffer.");
  return ByteSpan(m_EncodeStream.Buffer()).first(m_EncodeStream.WritePos());
}

void ProtobufParser::Merge(ByteSpan bytes, ProtoCodec::IMessage& message) {
  m_DecodeStream.setWritePos(0);
  m_DecodeStream.Write(bytes);
  m_DecodeStream.setReadPos(0);
  message.MergeFrom(m_DecodeStream);
}

}  // namespace korvane
