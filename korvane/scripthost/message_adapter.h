#pragma once

#include "korvane/online/protobuf/message.h"
#include "korvane/platform/script/script_domain.h"

namespace korvane {

/// The framework's side of one script message. It finds each method when it first needs it.
class ScriptMessage : public ProtoCodec::IMessage, public ScriptAdaptorObject {
 public:
  using ScriptAdaptorObject::ScriptAdaptorObject;

  /// These two do nothing for a class without the method.
  void MergeFrom(ProtoCodec::IReadStream& input) override;
  void WriteTo(ProtoCodec::IWriteStream& output) const override;
  /// Throws `InvalidOperationException` for a class without the method.
  int CalculateSize() const override;

  std::string typeName() const override { return instance().type().name(); }

 private:
  const ScriptMethod* Find(const ScriptMethod*& kept, std::string_view name, int parameterCount) const;

  mutable const ScriptMethod* m_MergeFrom = nullptr;
  mutable const ScriptMethod* m_WriteTo = nullptr;
  mutable const ScriptMethod* m_CalculateSize = nullptr;
};

/// Lets script classes be protobuf messages.
class IMessageAdapter : public ScriptAdaptorFor<ProtoCodec::IMessage, ScriptMessage> {
 public:
  using Adapter = ScriptMessage;
};

}  // namespace korvane
