#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "korvane/platform/core/asset.h"

namespace korvane::platform {

class GameObject;

/// What one file of data may ask for, in the game and in korvane-pack alike, so that the pack refuses what
/// would end a load in the game with the stack or the memory used up.
struct DataLimits {
  /// The longest chain of references, such as of templates each of which makes a child from the next.
  static constexpr int kDeepestReferences = 64;
  /// The most objects that one scene or template makes, with those that its templates bring.
  static constexpr std::size_t kMostObjects = 10'000;
};

/// Parses JSON from outside. Throws `FormatException`, also for nesting deep enough to endanger the stack.
nlohmann::ordered_json ParseJson(std::string_view text);

/// One value of a data file, and the way to it. Asking it for what it is not throws a `FormatException`
/// that names the file, the object and the field. It is valid while its `DataFile` lives.
class DataNode {
 public:
  /// What all the values of a file share.
  struct Source {
    std::string fileName;
    AssetResolver resolver;
    /// Whether a record passes over members that it does not have.
    bool isLenient = false;
  };

  DataNode(const nlohmann::ordered_json& value, const Source& source) : m_Value(&value), m_Source(&source) {}

  bool isNull() const;
  bool isNumber() const;
  bool isString() const;
  bool isArray() const;
  bool isObject() const;

  bool AsBool() const;
  std::int64_t AsInteger(std::int64_t min, std::int64_t max) const;
  double AsNumber() const;
  std::string AsString() const;

  std::vector<DataNode> Items() const;
  std::vector<std::pair<std::string, DataNode>> Members() const;
  std::optional<DataNode> Find(const std::string& key) const;
  DataNode Require(const std::string& key) const;
  /// Fails when the object has any other member.
  void AllowOnly(std::initializer_list<std::string_view> keys) const;

  /// Follows {"asset": key}. Fails when that makes a chain of references longer than
  /// `DataLimits::kDeepestReferences`.
  std::shared_ptr<Asset> AsAsset() const;

  [[noreturn]] void Fail(const std::string& problem) const;

  const Source& source() const { return *m_Source; }
  /// The object whose data this is; paths in references start from it.
  GameObject* owner() const { return m_Owner; }
  /// The same value as the data of `owner`.
  DataNode For(GameObject& owner, std::string field = {}) const;

 private:
  DataNode Child(const nlohmann::ordered_json& value, std::string field) const;
  DataNode Member(const nlohmann::ordered_json& value, const std::string& key) const;

  const nlohmann::ordered_json* m_Value;
  const Source* m_Source;
  GameObject* m_Owner = nullptr;
  std::string m_Field;
};

/// A parsed JSON file.
class DataFile {
 public:
  DataFile(std::string_view text, DataNode::Source source);
  explicit DataFile(const AssetFile& file);
  ~DataFile();

  DataNode root() const { return {*m_Json, m_Source}; }

 private:
  DataNode::Source m_Source;
  std::unique_ptr<nlohmann::ordered_json> m_Json;
};

}  // namespace korvane::platform
