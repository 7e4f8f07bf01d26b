#pragma once

#include <map>
#include <string>
#include <vector>

#include "korvane/platform/core/type_info.h"

namespace korvane::platform {

/// One file of the content.
struct CatalogEntry {
  static void Describe(Type<CatalogEntry>& type);

  std::string key;
  /// With its dot.
  std::string extension;
  std::int64_t size = 0;
  /// In lower-case hexadecimal. It is also the file's name, in the package, on the server and in the cache.
  std::string sha256;
  /// Whether it is downloaded, rather than shipped with the program.
  bool remote = false;
  /// The keys that it refers to.
  std::vector<std::string> dependencies;
};

/// The list of all content, as of one build.
class Catalog {
 public:
  static constexpr auto kFileName = "catalog.json";
  static constexpr auto kHashFileName = "catalog.hash";

  /// Throws `FormatException` for anything but a well-formed catalog. One without a revision, as catalogs
  /// were before they had one, has revision 0.
  static Catalog Parse(std::string_view text);
  static std::string ToText(const std::vector<CatalogEntry>& entries, std::int64_t revision = 0);

  /// SHA-256, in the form that catalogs and entries use.
  static std::string HashOf(ByteSpan bytes);
  static bool IsHash(std::string_view text);

  /// Null for an unknown key.
  const CatalogEntry* Find(const std::string& key) const;
  /// The entries of these keys and of all that they refer to, each once. Unknown keys are passed over.
  std::vector<CatalogEntry> Closure(std::vector<std::string> keys) const;
  std::vector<std::string> keys() const;

  /// Puts the packaged entries of `package` in place of its own: they change only with the program.
  /// Throws `FormatException` when that leaves a reference dangling.
  void KeepPackaged(const Catalog& package);

  /// Of the text that it was read from.
  const std::string& hash() const { return m_Hash; }
  /// The publisher raises it with each update, so that an older catalog, signed as it may be, is not taken
  /// in place of a newer one.
  std::int64_t revision() const { return m_Revision; }

 private:
  void RequireDependencies(std::string_view problem) const;

  std::map<std::string, CatalogEntry> m_Entries;
  std::string m_Hash;
  std::int64_t m_Revision = 0;
};

}  // namespace korvane::platform
