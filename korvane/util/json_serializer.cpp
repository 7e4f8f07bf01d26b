#include "korvane/util/json_serializer.h"

#include <nlohmann/json.hpp>

#include "korvane/platform/core/data_node.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/core/names.h"
#include "korvane/util/big_integer_extensions.h"

namespace korvane {
namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

template <class... T>
std::optional<std::string> DumpFirstOf(const std::any& value) {
  std::optional<std::string> json;
  ((value.type() == typeid(T) ? void(json = Dump(std::any_cast<const T&>(value))) : void()), ...);
  return json;
}

std::optional<std::string> DumpScalar(const std::any& value) {
  return value.has_value() ? DumpFirstOf<bool, int, std::int64_t, double, std::string>(value) : "null";
}

std::string TextOf(const std::any& value) {
  if (const auto* text = std::any_cast<std::string>(&value)) return *text;
  return DumpScalar(value).value_or(SimpleTypeName(value.type()));
}

std::any ToAny(const Json& json) {
  if (json.is_boolean()) return json.get<bool>();
  if (json.is_string()) return json.get<std::string>();
  if (json.is_number_unsigned() && json.get<std::uint64_t>() > INT64_MAX) return json.get<double>();
  if (json.is_number_integer()) return json.get<std::int64_t>();
  if (json.is_number()) return json.get<double>();
  if (json.is_array()) {
    JsonSerializer::List list;
    for (const Json& item : json) list.push_back(ToAny(item));
    return list;
  }
  if (!json.is_object()) return {};
  JsonSerializer::Map map;
  for (const auto& member : json.items()) map.emplace_back(member.key(), ToAny(member.value()));
  return map;
}

BigInteger ParseDecimal(std::string_view text) {
  const bool isNegative = text.starts_with('-');
  if (isNegative || text.starts_with('+')) text.remove_prefix(1);
  BigInteger value;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return 0;
    value = value * 10 + (digit - '0');
  }
  return isNegative ? -value : value;
}

}  // namespace

void JsonWriter::WriteValue(const std::string& text) { m_Json += Dump(text); }

std::string JsonSerializer::Serialize(const std::any& value, bool indented) const {
  std::string json;
  Write(value, indented ? "\n" : "", json);
  return json;
}

std::any JsonSerializer::Deserialize(std::string_view json, const std::type_info& type) const {
  const JsonConverter* converter = FindConverter(type, &JsonConverter::CanRead);
  return converter ? converter->ReadJson(Parse(json), type, {}, *this) : Parse(json);
}

std::any JsonSerializer::Parse(std::string_view json) { return ToAny(ParseJson(json)); }

const JsonConverter* JsonSerializer::FindConverter(const std::type_info& type,
                                                   bool (JsonConverter::*isAble)() const) const {
  if (!m_Settings) return nullptr;
  for (const auto& converter : m_Settings->converters) {
    if (converter->CanConvert(type) && (*converter.*isAble)()) return converter.get();
  }
  return nullptr;
}

void JsonSerializer::Write(const std::any& value, const std::string& margin, std::string& json) const {
  if (const JsonConverter* converter = FindConverter(value.type(), &JsonConverter::CanWrite)) {
    JsonWriter writer(json);
    return converter->WriteJson(writer, value, *this);
  }
  if (const auto scalar = DumpScalar(value)) return JsonWriter(json).WriteRawValue(*scalar);

  const auto* list = std::any_cast<List>(&value);
  const auto* map = std::any_cast<Map>(&value);
  if (!list && !map)
    throw ArgumentException("There is no JSON form for " + SimpleTypeName(value.type()) + ".");

  const std::string inner = margin.empty() ? "" : margin + "  ";
  const std::size_t count = list ? list->size() : map->size();
  json += list ? '[' : '{';
  for (std::size_t i = 0; i < count; ++i) {
    json += (i > 0 ? "," : "") + inner;
    if (map) json += Dump((*map)[i].first) + (margin.empty() ? ":" : ": ");
    Write(list ? (*list)[i] : (*map)[i].second, inner, json);
  }
  json += (count > 0 ? margin : "") + (list ? ']' : '}');
}

void SpecialNumberConverter::WriteJson(JsonWriter& writer, const std::any& value,
                                       const JsonSerializer&) const {
  if (const auto* number = std::any_cast<BigInteger>(&value)) return writer.WriteValue(number->str());
  Log::Info("SpecialNumberConverter does not implement the type {}.", SimpleTypeName(value.type()));
  writer.WriteValue(TextOf(value));
}

std::any SpecialNumberConverter::ReadJson(const std::any& reader, const std::type_info& objectType,
                                          const std::any&, const JsonSerializer&) const {
  if (!reader.has_value()) return {};
  if (CanConvert(objectType)) return ParseDecimal(TextOf(reader));
  Log::Error("Code not implemented yet!");
  return {};
}

bool SpecialNumberConverter::CanConvert(const std::type_info& objectType) const {
  return objectType == typeid(BigInteger);
}

}  // namespace korvane
