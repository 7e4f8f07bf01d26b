#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "korvane/platform/rooms/schema.h"

namespace korvane::platform {

/// Records and patches in the form that docs/room-protocol.md gives. Input that does not fit the record
/// throws `FormatException`, and leaves the record as it was.
class SchemaCodec {
 public:
  static nlohmann::json Encode(Schema& record);

  /// Sets the fields that `fields` lists.
  static void Decode(const nlohmann::json& fields, Schema& record);

  static void ApplyPatch(const nlohmann::json& operations, Schema& state);

 private:
  SchemaCodec() = default;
  /// Takes back whatever has not been committed.
  ~SchemaCodec();

  void SetFields(const nlohmann::json& fields, Schema& record);
  void SetField(const nlohmann::json& field, Schema& record);
  void Apply(const nlohmann::json& operation, Schema& state);
  static std::shared_ptr<Schema> NewElement(const nlohmann::json& fields, const SchemaArray& array);
  template <class T>
  void Assign(T& target, T value);

  std::vector<std::function<void()>> m_Undo;
};

/// Throws `FormatException` for anything but an integer that fits.
std::int32_t ReadInt32(const nlohmann::json& value);

}  // namespace korvane::platform
