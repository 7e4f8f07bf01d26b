#include "korvane/platform/core/data_node.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "korvane/platform/core/game_object.h"

namespace korvane::platform {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kDeepestNesting = 200;
/// Up to this many members of an object, a walk through their names is faster than an index of them, which
/// most objects never need.
constexpr std::size_t kMostMembersWalked = 32;

/// The references that are being followed on this thread, each inside the file that the one before leads to.
thread_local int t_ReferencesFollowed = 0;

/// Says where `text` is nested too deeply: the way to there, as the messages of scene data name a field, and
/// the last object on the way that has a name. It reads the text again as `CheckNesting` did, with what it
/// takes to tell the way.
[[noreturn]] void ThrowNestedTooDeeply(std::string_view text) {
  struct Level {
    bool isObject = false;
    std::string_view key;
    /// Whether what comes next is the value of `key`.
    bool isValue = false;
    std::size_t index = 0;
    std::string_view name;
  };
  std::vector<Level> levels;
  bool isInString = false;
  std::size_t stringStart = 0;
  std::string_view lastString;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isInString) {
      if (text[i] == '\\') {
        ++i;
      } else if (text[i] == '"') {
        isInString = false;
        lastString = text.substr(stringStart, i - stringStart);
        if (!levels.empty() && levels.back().isValue) {
          if (levels.back().key == "name") levels.back().name = lastString;
          levels.back().isValue = false;
        }
      }
    } else if (text[i] == '"') {
      isInString = true;
      stringStart = i + 1;
    } else if (text[i] == ':' && !levels.empty() && levels.back().isObject) {
      levels.back().key = lastString;
      levels.back().isValue = true;
    } else if (text[i] == ',' && !levels.empty()) {
      levels.back().isValue = false;
      ++levels.back().index;
    } else if (text[i] == '[' || text[i] == '{') {
      if (levels.size() == kDeepestNesting) {
        std::string way;
        std::string_view name;
        for (const Level& level : levels) {
          way += level.isObject ? fmt::format("{}{}", way.empty() ? "" : ".", level.key)
                                : fmt::format("[{}]", level.index);
          if (!level.name.empty()) name = level.name;
        }
        throw FormatException(fmt::format("The JSON is nested more than {} deep, at {}{}.", kDeepestNesting,
                                          way,
                                          name.empty() ? "" : fmt::format(", in the object \"{}\"", name)));
      }
      levels.push_back({.isObject = text[i] == '{'});
    } else if ((text[i] == ']' || text[i] == '}') && !levels.empty()) {
      levels.pop_back();
    }
  }
  throw FormatException(fmt::format("The JSON is nested more than {} deep.", kDeepestNesting));
}

/// Refuses nesting deep enough to endanger the stack, before the parser meets it, and tells whether an object
/// has more than `kMostMembersWalked` members. Most text passes, so this scan keeps only the depth and
/// counts, and the way is told by a second one.
bool CheckNesting(std::string_view text) {
  struct Level {
    bool isObject = false;
    std::size_t commas = 0;
  };
  std::array<Level, kDeepestNesting> levels;
  std::size_t depth = 0;
  bool hasManyMembers = false;
  bool isInString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      isInString = !isInString;
    } else if (isInString) {
      if (text[i] == '\\') ++i;
    } else if (text[i] == '[' || text[i] == '{') {
      if (depth == kDeepestNesting) ThrowNestedTooDeeply(text);
      levels[depth++] = {.isObject = text[i] == '{'};
    } else if ((text[i] == ']' || text[i] == '}') && depth > 0) {
      --depth;
    } else if (text[i] == ',' && depth > 0 && levels[depth - 1].isObject) {
      hasManyMembers |= ++levels[depth - 1].commas >= kMostMembersWalked;
    }
  }
  return hasManyMembers;
}

/// Builds the value as the parser's own builder does, but finds a repeated name of an object of many members
/// through an index of its names. The parser's own looks each name up by a walk through those before it, so
/// such an object takes time with the square of their number: a second for fifty thousand. A repeated name
/// keeps its first place and takes its last value, as there.
class OrderedBuilder final : public nlohmann::json_sax<Json> {
 public:
  explicit OrderedBuilder(Json& root) : m_Root(root) {}

  bool null() override { return Put(nullptr); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(number_integer_t value) override { return Put(value); }
  bool number_unsigned(number_unsigned_t value) override { return Put(value); }
  bool number_float(number_float_t value, const string_t&) override { return Put(value); }
  bool string(string_t& value) override { return Put(std::move(value)); }
  bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))); }

  bool start_object(std::size_t) override { return Open(Json::value_t::object); }
  bool start_array(std::size_t) override { return Open(Json::value_t::array); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& name) override {
    Container& open = m_Open.back();
    // The members are the ordered map's own list, which takes a new one at its end without a search.
    auto& members = static_cast<Json::object_t::Container&>(open.value->get_ref<Json::object_t&>());
    m_Member = &members[PlaceOf(name, members, open.names)].second;
    return true;
  }

  [[noreturn]] bool parse_error(std::size_t, const std::string&,
                                const nlohmann::detail::exception& error) override {
    throw error;
  }

 private:
  struct Container {
    Json* value;
    std::unordered_map<std::string, std::size_t> names;
  };

  /// The place of the member of that name, made at the end if it is new.
  static std::size_t PlaceOf(const std::string& name, Json::object_t::Container& members,
                             std::unordered_map<std::string, std::size_t>& names) {
    if (names.empty() && members.size() < kMostMembersWalked) {
      const auto found = std::ranges::find(members, name, &Json::object_t::value_type::first);
      if (found != members.end()) return found - members.begin();
    } else {
      for (std::size_t i = names.size(); i < members.size(); ++i) names.try_emplace(members[i].first, i);
      if (const auto found = names.find(name); found != names.end()) return found->second;
      names.emplace(name, members.size());
    }
    members.emplace_back(name, nullptr);
    return members.size() - 1;
  }

  /// Where the next value goes. Only the innermost open container grows, so what `m_Open` points to stays.
  Json* Place(Json value) {
    if (m_Open.empty()) return &(m_Root = std::move(value));
    if (Json& open = *m_Open.back().value; open.is_array()) return &open.emplace_back(std::move(value));
    return &(*m_Member = std::move(value));
  }
  bool Put(Json value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Json value) {
    m_Open.push_back({Place(std::move(value)), {}});
    return true;
  }
  bool Close() {
    m_Open.pop_back();
    return true;
  }

  Json& m_Root;
  std::vector<Container> m_Open;
  Json* m_Member = nullptr;
};

}  // namespace

Json ParseJson(std::string_view text) {
  const bool hasManyMembers = CheckNesting(text);
  try {
    // The parser's own builder is the faster for objects of a few members.
    if (!hasManyMembers) return Json::parse(text);
    Json value;
    OrderedBuilder builder(value);
    Json::sax_parse(text, &builder);
    return value;
  } catch (const Json::exception& error) {
    // The parser's message goes on to quote the text, which may hold a key or a token.
    std::string_view message = error.what();
    message = message.substr(0, std::min(message.find("; last read"), message.find(" parsing '")));
    throw FormatException(fmt::format("Malformed JSON: {}.", message.substr(message.find("] ") + 2)));
  }
}

bool DataNode::isNull() const { return m_Value->is_null(); }
bool DataNode::isNumber() const { return m_Value->is_number(); }
bool DataNode::isString() const { return m_Value->is_string(); }
bool DataNode::isArray() const { return m_Value->is_array(); }
bool DataNode::isObject() const { return m_Value->is_object(); }

bool DataNode::AsBool() const {
  if (!m_Value->is_boolean()) Fail("expected true or false");
  return m_Value->get<bool>();
}

std::int64_t DataNode::AsInteger(std::int64_t min, std::int64_t max) const {
  if (!m_Value->is_number_integer()) Fail("expected a whole number");
  const auto value = m_Value->get<std::int64_t>();
  const bool hasWrapped = m_Value->is_number_unsigned() && value < 0;
  if (hasWrapped || value < min || value > max)
    Fail(fmt::format("expected a number from {} to {}", min, max));
  return value;
}

double DataNode::AsNumber() const {
  if (!isNumber()) Fail("expected a number");
  const auto value = m_Value->get<double>();
  if (std::abs(value) > std::numeric_limits<float>::max()) Fail("the number is too large");
  return value;
}

std::string DataNode::AsString() const {
  if (!isString()) Fail("expected a text");
  return m_Value->get<std::string>();
}

std::vector<DataNode> DataNode::Items() const {
  if (!isArray()) Fail("expected a list");
  std::vector<DataNode> items;
  for (const Json& item : *m_Value)
    items.push_back(Child(item, fmt::format("{}[{}]", m_Field, items.size())));
  return items;
}

std::vector<std::pair<std::string, DataNode>> DataNode::Members() const {
  if (!isObject()) Fail("expected an object");
  std::vector<std::pair<std::string, DataNode>> members;
  for (const auto& [key, value] : m_Value->get_ref<const Json::object_t&>()) {
    members.emplace_back(key, Member(value, key));
  }
  return members;
}

std::optional<DataNode> DataNode::Find(const std::string& key) const {
  if (!isObject()) Fail("expected an object");
  const auto found = m_Value->find(key);
  return found == m_Value->end() ? std::nullopt : std::optional(Member(*found, key));
}

DataNode DataNode::Require(const std::string& key) const {
  const std::optional<DataNode> member = Find(key);
  if (!member) Fail(fmt::format("\"{}\" is missing", key));
  return *member;
}

void DataNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
  for (const auto& [key, member] : Members()) {
    if (std::ranges::find(keys, key) == keys.end()) member.Fail("there is no such field");
  }
}

std::shared_ptr<Asset> DataNode::AsAsset() const {
  if (!isObject()) Fail(R"(expected {"asset": key})");
  const std::string key = Require("asset").AsString();
  if (!m_Source->resolver) Fail(fmt::format("there is no asset \"{}\"", key));

  // Each file that a reference leads to is decoded inside the one before, so a chain without end would use
  // up the stack. The chain is as long whether or not its files were decoded before.
  const auto checkChain = [this](int length) {
    if (length > DataLimits::kDeepestReferences)
      Fail(fmt::format("the references are nested more than {} deep", DataLimits::kDeepestReferences));
  };
  checkChain(t_ReferencesFollowed + 1);
  std::shared_ptr<Asset> asset;
  {
    struct Following {
      Following() { ++t_ReferencesFollowed; }
      ~Following() { --t_ReferencesFollowed; }
    } following;
    try {
      asset = m_Source->resolver(key);
    } catch (const MissingObjectException& error) {
      Fail(error.what());
    }
  }
  if (!asset) Fail(fmt::format("there is no asset \"{}\"", key));
  checkChain(t_ReferencesFollowed + 1 + asset->referenceDepth());
  return asset;
}

void DataNode::Fail(const std::string& problem) const {
  std::string place = m_Source->fileName;
  if (m_Owner) place += ", object " + m_Owner->path();
  if (!m_Field.empty()) place += ", field " + m_Field;
  throw FormatException(fmt::format("{}: {}.", place, problem));
}

DataNode DataNode::For(GameObject& owner, std::string field) const {
  DataNode node = Child(*m_Value, std::move(field));
  node.m_Owner = &owner;
  return node;
}

DataNode DataNode::Child(const Json& value, std::string field) const {
  DataNode node(value, *m_Source);
  node.m_Owner = m_Owner;
  node.m_Field = std::move(field);
  return node;
}

DataNode DataNode::Member(const Json& value, const std::string& key) const {
  return Child(value, m_Field.empty() ? key : m_Field + "." + key);
}

DataFile::DataFile(std::string_view text, DataNode::Source source) : m_Source(std::move(source)) {
  try {
    m_Json = std::make_unique<Json>(ParseJson(text));
  } catch (const FormatException& error) {
    throw FormatException(m_Source.fileName + ": " + error.what());
  }
}

DataFile::DataFile(const AssetFile& file) : DataFile(AsText(file.bytes), {file.name, file.resolver}) {}

DataFile::~DataFile() = default;

}  // namespace korvane::platform
