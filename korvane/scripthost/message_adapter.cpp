/*
 * Forwards the framework's protobuf calls to the script object's methods of the same name. Find
 * looks a method up by name and parameter count and keeps it in the member that is passed by
 * reference.
 */
#include "korvane/scripthost/message_adapter.h"

#include "korvane/platform/script/crossing.h"

namespace korvane {

void ScriptMessage::MergeFrom(ProtoCodec::IReadStream& input) {
  if (Find(m_MergeFrom, "MergeFrom", 1)) m_MergeFrom->Call(instance(), input);
}

void ScriptMessage::WriteTo(ProtoCodec::IWriteStream& output) const {
  if (Find(m_WriteTo, "WriteTo", 1)) m_WriteTo->Call(instance(), output);
}

int ScriptMessage::CalculateSize() const {
  if (Find(m_CalculateSize, "CalculateSize", 0)) return m_CalculateSize->Call<int>(instance());
  throw InvalidOperationException("The message " + typeName() + " has no method CalculateSize.");
}

const ScriptMethod* ScriptMessage::Find(const ScriptMethod*& kept, std::string_view name,
                                        int parameterCount) const {
  // A failed lookup leaves null behind and is therefore repeated at the next call.
  return kept ? kept : kept = instance().type().GetMethod(name, parameterCount);
}

}  // namespace korvane
