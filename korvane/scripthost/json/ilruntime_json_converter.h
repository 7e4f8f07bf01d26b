/*
 * Makes the serializer write a ScriptObject by inserting the text from ObjectMapper::ToJson as it
 * is. CanConvert selects the type and CanRead declines reading, so ReadJson has nothing to do but
 * throw.
 */
#pragma once

#include "korvane/platform/core/errors.h"
#include "korvane/scripthost/json/object_mapper.h"
#include "korvane/util/json_serializer.h"

namespace korvane {

/// Lets the JSON serializer write script objects, as the light mapper writes them. It never reads.
class ILRuntimeJsonConverter : public JsonConverter {
 public:
  void WriteJson(JsonWriter& writer, const std::any& value, const JsonSerializer&) const override {
    // The cast throws std::bad_any_cast for any other content, so CanConvert has to be asked
    // first.
    writer.WriteRawValue(ObjectMapper::ToJson(std::any_cast<const ScriptObject&>(value)));
  }
  std::any ReadJson(const std::any&, const std::type_info&, const std::any&,
                    const JsonSerializer&) const override {
    throw NotImplementedException("Unnecessary because CanRead is false. The type will skip the converter.");
  }
  bool CanConvert(const std::type_info& objectType) const override {
    return objectType == typeid(ScriptObject);
  }
  bool CanRead() const override { return false; }

 private:
  class NotImplementedException : public Exception {
    using Exception::Exception;
  };
};

}  // namespace korvane
