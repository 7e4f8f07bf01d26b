#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "korvane/platform/core/base.h"

namespace korvane {

class JsonSerializer;

/// Takes the one value that a converter writes.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& json) : m_Json(json) {}

  void WriteValue(const std::string& text);
  /// `json` goes in as it is, and is not indented.
  void WriteRawValue(std::string_view json) { m_Json += json; }

 private:
  std::string& m_Json;
};

/// Teaches the serializer a type.
class JsonConverter {
 public:
  virtual ~JsonConverter() = default;

  virtual void WriteJson(JsonWriter& writer, const std::any& value,
                         const JsonSerializer& serializer) const = 0;
  /// `reader` is the value that was read, in the form of `JsonSerializer::Parse`, except that a whole number
  /// beyond 64 bits comes exactly, as a `BigInteger`.
  virtual std::any ReadJson(const std::any& reader, const std::type_info& objectType,
                            const std::any& existingValue, const JsonSerializer& serializer) const = 0;
  virtual bool CanConvert(const std::type_info& objectType) const = 0;
  virtual bool CanRead() const { return true; }
  virtual bool CanWrite() const { return true; }
};

struct JsonSerializerSettings {
  /// The first that can convert a type is used.
  std::vector<std::shared_ptr<const JsonConverter>> converters;
};

/// JSON for values whose type is known only at run time. By itself it knows nothing (null), `bool`, `int`,
/// `std::int64_t`, `double`, `std::string`, `List` and `Map`.
class JsonSerializer {
 public:
  using List = std::vector<std::any>;
  using Map = std::vector<std::pair<std::string, std::any>>;

  /// Asked by every new serializer. It may be empty, and may give null.
  static inline std::function<std::shared_ptr<JsonSerializerSettings>()> defaultSettings;

  JsonSerializer() : m_Settings(defaultSettings ? defaultSettings() : nullptr) {}

  /// Throws `ArgumentException` for a type that neither it nor a converter knows.
  std::string Serialize(const std::any& value, bool indented = false) const;
  /// What a converter for `type` makes of the text; without one, the same as `Parse`.
  std::any Deserialize(std::string_view json, const std::type_info& type) const;

  /// Whole numbers come as `std::int64_t`. Throws `FormatException`.
  static std::any Parse(std::string_view json);

 private:
  const JsonConverter* FindConverter(const std::type_info& type, bool (JsonConverter::*isAble)() const) const;
  /// `margin` begins each new line, and is empty when there are to be none.
  void Write(const std::any& value, const std::string& margin, std::string& json) const;

  std::shared_ptr<JsonSerializerSettings> m_Settings;
};

class ObjectExtensions {
 public:
  static std::string GetDebugMessage(const std::any& obj, bool prettyFormat = true) {
    return JsonSerializer().Serialize(obj, prettyFormat);
  }
};

/// Writes a `BigInteger` as a JSON string, and reads it back.
class SpecialNumberConverter : public JsonConverter {
 public:
  void WriteJson(JsonWriter& writer, const std::any& value, const JsonSerializer& serializer) const override;
  /// A text that is no decimal number gives 0.
  std::any ReadJson(const std::any& reader, const std::type_info& objectType, const std::any& existingValue,
                    const JsonSerializer& serializer) const override;
  bool CanConvert(const std::type_info& objectType) const override;
};

}  // namespace korvane
