/*
 * Reads the JSON list of content files into a map by key, writes such a list, and answers which
 * files a set of keys needs. Parse checks each entry as it goes and the references between them at
 * the end; KeepPackaged, which mixes two catalogs, checks the references again. Closure relies on
 * neither, since it skips keys that it cannot find.
 */
#include "korvane/platform/content/catalog.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <set>

#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/crypto/digest.h"

namespace korvane::platform {
namespace {

/// Far beyond any real file, and low enough that no sum of sizes overflows.
constexpr std::int64_t kLargestFile = std::int64_t{1} << 32;

}  // namespace

void CatalogEntry::Describe(Type<CatalogEntry>& type) {
  type.Field("key", &CatalogEntry::key)
      .Field("extension", &CatalogEntry::extension)
      .Field("size", &CatalogEntry::size)
      .Field("sha256", &CatalogEntry::sha256)
      .Field("remote", &CatalogEntry::remote)
      .Field("dependencies", &CatalogEntry::dependencies);
}

Catalog Catalog::Parse(std::string_view text) {
  const DataFile file(text, {kFileName});
  Catalog catalog;
  // Taken over the raw text, so even a change of white space gives another hash.
  catalog.m_Hash = HashOf(AsBytes(text));
  if (const auto revision = file.root().Find("revision"))
    catalog.m_Revision = revision->AsInteger(0, std::numeric_limits<std::int64_t>::max());
  for (const DataNode& node : file.root().Require("entries").Items()) {
    const auto entry = ReadValue<CatalogEntry>(node);
    // Called for its range check alone; the value is already in the entry.
    node.Require("size").AsInteger(0, kLargestFile);
    // The digest is all of an entry that ever becomes part of a path.
    if (!IsHash(entry.sha256)) node.Fail("expected a SHA-256");
    // The last dot must also be the first character: ".png" passes, while "png", "" and ".tar.gz"
    // fail.
    if (entry.extension.rfind('.') != 0) node.Fail("expected an extension");
    if (entry.key.empty() || !catalog.m_Entries.emplace(entry.key, entry).second)
      node.Fail("expected a new key");
  }
  // Has to wait for the whole list, as an entry may refer to one that comes after it.
  catalog.RequireDependencies("is not listed");
  return catalog;
}

std::string Catalog::ToText(const std::vector<CatalogEntry>& entries, std::int64_t revision) {
  std::string text = fmt::format(R"({{"revision":{},"entries":[)", revision);
  for (const CatalogEntry& entry : entries)
    text += (&entry == &entries.front() ? "\n" : ",\n") + JsonUtility::ToJson(entry);
  return text + "\n]}\n";
}

std::string Catalog::HashOf(ByteSpan bytes) { return Encoding::ToHex(Digest::Of(HashType::SHA256, bytes)); }

bool Catalog::IsHash(std::string_view text) {
  return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

const CatalogEntry* Catalog::Find(const std::string& key) const {
  const auto found = m_Entries.find(key);
  return found == m_Entries.end() ? nullptr : &found->second;
}

std::vector<CatalogEntry> Catalog::Closure(std::vector<std::string> keys) const {
  std::set<std::string> seen;
  std::vector<CatalogEntry> entries;
  // The list grows while it is walked, hence the index: an insertion may move the elements. If a
  // needs b and c, and b needs c, the result is a, b, c, and the second c is skipped. A loop of
  // references ends the same way.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const CatalogEntry* entry = Find(keys[i]);
    if (!entry || !seen.insert(entry->key).second) continue;
    entries.push_back(*entry);
    keys.insert(keys.end(), entry->dependencies.begin(), entry->dependencies.end());
  }
  return entries;
}

std::vector<std::string> Catalog::keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : m_Entries) keys.push_back(key);
  return keys;
}

void Catalog::KeepPackaged(const Catalog& package) {
  std::erase_if(m_Entries, [](const auto& each) { return !each.second.remote; });
  for (const auto& [key, entry] : package.m_Entries) {
    // A packaged entry also replaces a remote one of the same key. The hash and revision stay
    // those of this catalog.
    if (!entry.remote) m_Entries[key] = entry;
  }
  RequireDependencies("is neither on the server nor shipped with this program");
}

// The problem completes a sentence, as in "catalog.json: a needs b, which is not listed."
void Catalog::RequireDependencies(std::string_view problem) const {
  for (const auto& [key, entry] : m_Entries) {
    for (const std::string& dependency : entry.dependencies) {
      if (!Find(dependency))
        throw FormatException(fmt::format("{}: {} needs {}, which {}.", kFileName, key, dependency, problem));
    }
  }
}

}  // namespace korvane::platform
