/*
 * Turns trees of std::any into JSON text and back. Writing asks the converters first, then tries
 * the scalars, then walks lists and maps by recursion, adding to one string. Reading parses the
 * text into the same kinds of value and hands the result to a converter if one can read the
 * requested type; without one, the type has no effect on the result. The converter for BigInteger
 * writes its digits as a quoted string and reads quoted or plain numbers.
 */
#include "korvane/util/json_serializer.h"

#include <nlohmann/json.hpp>

#include "korvane/platform/core/data_node.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/core/names.h"
#include "korvane/util/big_integer_extensions.h"

namespace korvane {
namespace {

using Json = nlohmann::ordered_json;

// Bytes that are not valid UTF-8 become the replacement character, where the default handler would
// throw.
std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The casts match exact types, so a float or an unsigned integer gives nothing, as lists and maps
// do, and the caller decides what follows.
std::optional<std::string> DumpScalar(const std::any& value) {
  if (!value.has_value()) return "null";
  if (const auto* flag = std::any_cast<bool>(&value)) return Dump(*flag);
  if (const auto* integer = std::any_cast<int>(&value)) return Dump(*integer);
  if (const auto* integer = std::any_cast<std::int64_t>(&value)) return Dump(*integer);
  if (const auto* real = std::any_cast<double>(&value)) return Dump(*real);
  if (const auto* text = std::any_cast<std::string>(&value)) return Dump(*text);
  return std::nullopt;
}

// Gives a string bare, without the quotes and escapes that DumpScalar adds.
std::string TextOf(const std::any& value) {
  if (const auto* text = std::any_cast<std::string>(&value)) return *text;
  return DumpScalar(value).value_or(SimpleTypeName(value.type()));
}

std::any ToAny(const Json& json) {
  if (json.is_boolean()) return json.get<bool>();
  if (json.is_string()) return json.get<std::string>();
  // Must come before the next test, which is true for unsigned numbers too: 9223372036854775808
  // does not fit in a signed 64-bit integer and becomes a double.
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

/// A whole number beyond 64 bits, which the parser keeps only as a double, read exactly from its text.
std::any ExactWholeNumber(std::string_view json, std::any parsed) {
  // Works only when the whole text is one number; large numbers inside a list or an object stay
  // doubles. 18446744073709551616 is read again from its digits, while 1.5 and 1e30 contain other
  // characters and keep the parsed double.
  if (parsed.type() != typeid(double)) return parsed;
  constexpr std::string_view kSpace = " \t\n\r";
  json.remove_prefix(std::min(json.find_first_not_of(kSpace), json.size()));
  json.remove_suffix(json.size() - (json.find_last_not_of(kSpace) + 1));
  const std::string_view digits = json.starts_with('-') ? json.substr(1) : json;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return parsed;
  return BigInteger(std::string(json));
}

// Goes digit by digit because the string constructor of cpp_int takes a leading 0 as octal; here
// "007" is 7. One character that is not a digit makes the whole result 0, and so does an empty
// text.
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
  if (!converter) return Parse(json);
  return converter->ReadJson(ExactWholeNumber(json, Parse(json)), type, {}, *this);
}

std::any JsonSerializer::Parse(std::string_view json) { return ToAny(ParseJson(json)); }

const JsonConverter* JsonSerializer::FindConverter(const std::type_info& type,
                                                   bool (JsonConverter::*isAble)() const) const {
  if (!m_Settings) return nullptr;
  // The first match wins, so the order of the converters in the settings matters.
  for (const auto& converter : m_Settings->converters) {
    if (converter->CanConvert(type) && (*converter.*isAble)()) return converter.get();
  }
  return nullptr;
}

void JsonSerializer::Write(const std::any& value, const std::string& margin, std::string& json) const {
  // Items of lists and maps come back through here, so converters apply at every depth, though not
  // to the keys of a map.
  if (const JsonConverter* converter = FindConverter(value.type(), &JsonConverter::CanWrite)) {
    JsonWriter writer(json);
    return converter->WriteJson(writer, value, *this);
  }
  if (const auto scalar = DumpScalar(value)) return JsonWriter(json).WriteRawValue(*scalar);

  const auto* list = std::any_cast<List>(&value);
  const auto* map = std::any_cast<Map>(&value);
  if (!list && !map)
    throw ArgumentException("There is no JSON form for " + SimpleTypeName(value.type()) + ".");

  // The margin carries both the line break and the indentation, so an empty one means compact
  // output. Each level adds two spaces, and the closing bracket goes back to the outer margin.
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
  if (const auto* exact = std::any_cast<BigInteger>(&reader); exact && CanConvert(objectType)) return *exact;
  // An integer 42 becomes the text "42" and then 42. A value that is not a plain whole number,
  // such as 1.5 or a word, ends as 0 and not as an error.
  if (CanConvert(objectType)) return ParseDecimal(TextOf(reader));
  Log::Error("Code not implemented yet!");
  return {};
}

bool SpecialNumberConverter::CanConvert(const std::type_info& objectType) const {
  return objectType == typeid(BigInteger);
}

}  // namespace korvane
