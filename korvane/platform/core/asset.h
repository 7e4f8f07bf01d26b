#pragma once

#include <functional>
#include <memory>
#include <string>

#include "korvane/platform/core/object.h"

namespace korvane::platform {

/// Loaded content, shared by `std::shared_ptr`. A loaded asset is named after its key.
class Asset : public Object, public std::enable_shared_from_this<Asset> {
 public:
  const std::string& name() const override { return m_Name; }
  void setName(std::string name) { m_Name = std::move(name); }

  /// The longest chain of references that its file begins: 0 for a file that refers to nothing, 1 for one
  /// that refers only to such files, and so on.
  int referenceDepth() const { return m_ReferenceDepth; }

 private:
  friend class AssetKinds;

  std::string m_Name;
  int m_ReferenceDepth = 0;
};

/// The plain bytes of a file: ".txt", ".bytes" and ".dll".
class TextAsset : public Asset {
 public:
  explicit TextAsset(Bytes bytes) : m_Bytes(std::move(bytes)) {}

  const Bytes& bytes() const { return m_Bytes; }
  /// The bytes as UTF-8, less a byte-order mark.
  std::string_view text() const;

 private:
  Bytes m_Bytes;
};

/// Refers to an object of any kind. It keeps an asset loaded, as a plain `Ref` would not.
class AnyRef : public Ref<Object> {
 public:
  AnyRef() = default;
  AnyRef(const Ref<Object>& target);

 private:
  std::shared_ptr<Asset> m_Asset;
};

/// Gives the asset with a key, or null when there is none. It throws `MissingObjectException` to tell why
/// there is none, which the error of the reference then names with the file, the object and the field.
using AssetResolver = std::function<std::shared_ptr<Asset>(const std::string& key)>;

/// A file on its way to being an asset.
struct AssetFile {
  /// Such as "Home.scene": the key, then the extension that tells the kind.
  std::string name;
  Bytes bytes;
  /// Follows the file's {"asset": key} references. Only valid while the file is being decoded.
  AssetResolver resolver;

  std::string key() const { return name.substr(0, name.rfind('.')); }
};

/// Knows how to turn a file into an asset. Each module adds the kinds that it owns.
class AssetKinds {
 public:
  using Decoder = std::function<std::shared_ptr<Asset>(AssetFile& file)>;

  /// `extension` includes its dot. Text, ".prefab" and ".scene" are there from the start.
  static void Register(std::string extension, Decoder decoder);

  /// Throws `FormatException` for an unknown extension or a malformed file.
  static std::shared_ptr<Asset> Decode(AssetFile file);
};

}  // namespace korvane::platform
