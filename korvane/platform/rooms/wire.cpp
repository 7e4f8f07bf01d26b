#include "korvane/platform/rooms/wire.h"

#include "korvane/platform/core/errors.h"
#include "korvane/platform/net/http.h"
#include "korvane/platform/rooms/schema_codec.h"

namespace korvane::platform {
namespace {

using Json = nlohmann::json;

constexpr int kMaxDepth = 32;

/// A first pass that builds nothing. The library reads and copies by recursion, so depth must be known first.
class ShapeCheck final : public Json::json_sax_t {
 public:
  bool start_object(std::size_t) override { return Enter(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_object() override { return m_Depth-- > 0; }
  bool end_array() override { return m_Depth-- > 0; }
  bool parse_error(std::size_t, const std::string&, const Json::exception& error) override {
    // The message quotes what was read last, which may be a whole long text.
    throw FormatException(CutServerText(error.what()));
  }

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(std::int64_t) override { return true; }
  bool number_unsigned(std::uint64_t) override { return true; }
  bool number_float(double, const std::string&) override { return true; }
  bool string(std::string&) override { return true; }
  bool binary(Json::binary_t&) override { return true; }
  bool key(std::string&) override { return true; }

 private:
  bool Enter() {
    if (++m_Depth > kMaxDepth) throw FormatException("The data is nested too deeply.");
    return true;
  }

  int m_Depth = 0;
};

}  // namespace

Json ParseFrame(ByteSpan bytes) {
  ShapeCheck check;
  Json::sax_parse(AsText(bytes), &check, Json::input_format_t::msgpack);
  Json frame = Json::from_msgpack(AsText(bytes));
  if (!frame.is_array() || frame.empty())
    throw FormatException("A frame is a list that begins with its kind.");
  return frame;
}

std::string TextAt(const Json& object, const char* key) {
  if (!object.is_object()) throw FormatException("An object was expected.");
  const auto value = object.find(key);
  if (value == object.end() || value->is_null()) return "";
  if (value->is_structured()) throw FormatException(std::string("\"") + key + "\" is no text.");
  return value->is_string() ? value->get<std::string>() : value->dump();
}

ServerReply ServerReply::Parse(std::string_view text) {
  ShapeCheck check;
  Json::sax_parse(text, &check);
  Json object = Json::parse(text);
  if (!object.contains("code")) throw FormatException("The reply has no \"code\".");

  ServerReply reply{.code = ReadInt32(object["code"])};
  if (!reply.isSuccess()) {
    if (!object.contains("msg")) throw FormatException("The reply has no \"msg\".");
    reply.msg = CutServerText(TextAt(object, "msg"));
  }
  if (object.contains("data")) reply.data.emplace(std::move(object["data"]));
  return reply;
}

}  // namespace korvane::platform
