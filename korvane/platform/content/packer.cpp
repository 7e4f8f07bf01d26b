#include "korvane/platform/content/packer.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "korvane/platform/content/catalog.h"
#include "korvane/platform/content/catalog_signature.h"
#include "korvane/platform/core/data_node.h"
#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/files.h"

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;

struct SourceFile {
  fs::path path;
  CatalogEntry entry;
};
using Sources = std::map<std::string, SourceFile>;

void CollectReferences(const nlohmann::ordered_json& value, std::set<std::string>& keys) {
  if (!value.is_structured()) return;
  if (value.contains("asset") && value["asset"].is_string()) keys.insert(value["asset"].get<std::string>());
  for (const auto& item : value) CollectReferences(item, keys);
}

std::vector<std::string> ReferencesOf(const fs::path& path, ByteSpan bytes) {
  const std::string_view text = Encoding::WithoutByteOrderMark(AsText(bytes));
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  const bool isOpaque = path.extension() == ".txt" || path.extension() == ".bytes";
  if (isOpaque || start == std::string_view::npos || text[start] != '{') return {};

  std::set<std::string> keys;
  try {
    CollectReferences(ParseJson(text), keys);
  } catch (const FormatException& error) {
    throw FormatException(fmt::format("{}: {}", path.string(), error.what()));
  }
  return {keys.begin(), keys.end()};
}

/// Whether the text has the first line of a PEM private key of any kind, encrypted or not, such as
/// "-----BEGIN PRIVATE KEY-----" or "-----BEGIN ENCRYPTED PRIVATE KEY-----".
bool HoldsPrivateKey(std::string_view text) {
  constexpr std::string_view kBegin = "-----BEGIN ", kDashes = "-----";
  for (std::size_t at = text.find(kBegin); at != std::string_view::npos; at = text.find(kBegin, at + 1)) {
    const std::size_t start = at + kBegin.size();
    const std::size_t end = text.find(kDashes, start);
    if (end == std::string_view::npos) return false;
    const std::string_view label = text.substr(start, end - start);
    if (label.ends_with("PRIVATE KEY") && label.find_first_of("\r\n") == std::string_view::npos) return true;
  }
  return false;
}

/// A key in the content's folders is easily packed by mistake, and the upload would then publish it.
void CheckNoPrivateKey(const fs::path& path, ByteSpan bytes, const fs::path& signingKeyFile) {
  constexpr std::string_view kWhy =
      "A private key is never packed, as everything packed is shipped or served: keep it outside the "
      "content's folders.";
  std::error_code error;
  if (!signingKeyFile.empty() && fs::equivalent(path, signingKeyFile, error))
    throw FormatException(fmt::format("{} is the signing key. {}", path.string(), kWhy));
  if (HoldsPrivateKey(AsText(bytes)))
    throw FormatException(fmt::format("{} holds a private key in PEM. {}", path.string(), kWhy));
}

/// Gives each file below `folder`, through linked folders too. A name that begins with a dot is left out with
/// all that is below it, as an editor's settings or a tool's secrets are kept so. `above` holds the folders
/// on the way down, so that a link back to one of them is an error and not a walk without end.
void ForEachFile(const fs::path& folder, std::vector<fs::path>& above,
                 const std::function<void(const fs::path&)>& take) {
  above.push_back(fs::canonical(folder));
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const fs::path& path = entry.path();
    if (path.filename().string().starts_with('.')) continue;
    if (entry.is_directory()) {
      const fs::path target = fs::canonical(path);
      if (std::ranges::count(above, target) > 0)
        throw FormatException(
            fmt::format("{} leads back to {}, which holds it.", path.string(), target.string()));
      ForEachFile(path, above, take);
    } else if (entry.is_regular_file()) {
      take(path);
    } else if (entry.is_symlink() && !entry.exists()) {
      throw FormatException(path.string() + " is a link that leads nowhere.");
    }
  }
  above.pop_back();
}

void AddFolder(const fs::path& folder, bool isRemote, const fs::path& signingKeyFile, Sources& sources) {
  if (!fs::is_directory(folder)) return;
  std::vector<fs::path> above;
  ForEachFile(folder, above, [&](const fs::path& path) {
    const Bytes bytes = Files::ReadBytes(path);
    CheckNoPrivateKey(path, bytes, signingKeyFile);
    if (!path.has_extension()) throw FormatException(path.string() + " has no extension to tell its kind.");

    const CatalogEntry entry{path.stem(), path.extension(),         std::ssize(bytes), Catalog::HashOf(bytes),
                             isRemote,    ReferencesOf(path, bytes)};
    const auto [other, isNew] = sources.emplace(entry.key, SourceFile{path, entry});
    if (!isNew) {
      throw FormatException(
          fmt::format("{} and {} have the same key.", other->second.path.string(), path.string()));
    }
  });
}

void CheckReferences(const Sources& sources, const Catalog* catalog) {
  for (const auto& [key, file] : sources) {
    for (const std::string& dependency : file.entry.dependencies) {
      if (!sources.contains(dependency)) {
        throw FormatException(fmt::format("{} refers to \"{}\", which no file has as its key.",
                                          file.path.string(), dependency));
      }
      if (catalog && std::ranges::count(catalog->Closure({dependency}), key, &CatalogEntry::key) > 0) {
        throw FormatException(fmt::format("{} and {} refer to each other.", file.path.string(),
                                          sources.at(dependency).path.string()));
      }
    }
  }
}

/// Announces the remote folder's catalog: its signature, when there is one, then the hash, whose change is
/// what starts an update.
void WriteAnnouncement(const fs::path& folder, const std::string& catalog, const std::string& signature) {
  Files::Write(folder / Catalog::kFileName, catalog);
  if (signature.empty()) {
    fs::remove(folder / CatalogSignature::kFileName);
  } else {
    Files::Write(folder / CatalogSignature::kFileName, signature);
  }
  Files::Write(folder / Catalog::kHashFileName, Catalog::HashOf(AsBytes(catalog)) + "\n");
}

void WriteFolder(const fs::path& folder, bool isRemote, const Sources& sources, const std::string& catalog,
                 const std::string& signature = {}) {
  Files::CreateFolder(folder);
  std::set<std::string> written;
  for (const auto& [key, file] : sources) {
    if (file.entry.remote != isRemote || !written.insert(file.entry.sha256).second) continue;
    PendingFile copy(folder / file.entry.sha256);
    Files::ReadInPieces(file.path, [&](ByteSpan piece) { copy.Append(piece); });
    copy.Commit(/*flush=*/false);
  }
  // The folder may be being served: nothing announces a file before it is there.
  if (isRemote) {
    WriteAnnouncement(folder, catalog, signature);
  } else {
    Files::Write(folder / Catalog::kFileName, catalog);
  }

  for (const fs::path& path : fs::directory_iterator(folder)) {
    const std::string name = path.filename();
    if (Catalog::IsHash(name) && !written.contains(name)) fs::remove(path);
  }
}

/// The catalog that an earlier pack wrote to `out`.
struct EarlierCatalog {
  fs::path file;
  std::string text;
  Catalog catalog;
};

std::optional<EarlierCatalog> ReadEarlierCatalog(const fs::path& out) {
  for (const fs::path& file : {out / "remote" / Catalog::kFileName, out / "packaged" / Catalog::kFileName}) {
    if (!fs::exists(file)) continue;
    std::string text = Files::ReadText(file);
    try {
      Catalog catalog = Catalog::Parse(text);
      return EarlierCatalog{file, std::move(text), std::move(catalog)};
    } catch (const FormatException& error) {
      throw FormatException(fmt::format(
          "{} is no catalog, so the revision to follow it is unknown. Remove it to pack afresh. {}",
          file.string(), error.what()));
    }
  }
  return std::nullopt;
}

std::int64_t SecondsSinceTheEpoch() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

/// Players refuse a catalog of a lower revision than theirs, and one of the same revision with other content.
std::int64_t PickRevision(const std::vector<CatalogEntry>& entries, std::optional<std::int64_t> given,
                          const std::optional<EarlierCatalog>& earlier) {
  if (given && *given < 0) throw ArgumentException("A revision is a whole number, 0 or more.");
  if (!earlier) return given.value_or(SecondsSinceTheEpoch());

  const std::int64_t last = earlier->catalog.revision();
  const bool isUnchanged = Catalog::ToText(entries, last) == earlier->text;
  if (given) {
    if (*given > last || (*given == last && isUnchanged)) return *given;
    throw ArgumentException(fmt::format(
        "The revision {} is {} {}, that of {}: players who have that catalog would refuse this one. Give a "
        "higher one, or none to have one picked.",
        *given, *given < last ? "below" : "the same as", last, earlier->file.string()));
  }
  if (isUnchanged) return last;
  if (last == std::numeric_limits<std::int64_t>::max())
    throw ArgumentException(fmt::format("No revision follows {}, that of {}.", last, earlier->file.string()));
  return std::max(SecondsSinceTheEpoch(), last + 1);
}

}  // namespace

void Packer::Pack(const fs::path& source, const fs::path& out, const PackOptions& options) {
  if (!fs::is_directory(source / "packaged") && !fs::is_directory(source / "remote")) {
    throw IOException(source.string() + " has neither a folder packaged nor a folder remote.");
  }
  Sources sources;
  AddFolder(source / "packaged", false, options.signingKeyFile, sources);
  AddFolder(source / "remote", true, options.signingKeyFile, sources);
  CheckReferences(sources, nullptr);

  std::vector<CatalogEntry> entries;
  for (const auto& [key, file] : sources) entries.push_back(file.entry);
  const std::int64_t revision = PickRevision(entries, options.revision, ReadEarlierCatalog(out));
  const std::string text = Catalog::ToText(entries, revision);
  const Catalog catalog = Catalog::Parse(text);
  CheckReferences(sources, &catalog);
  // The packaged catalog ships with the program, and so needs no signature.
  const std::string signature =
      options.signingKey
          ? CatalogSignature::Make(*options.signingKey, catalog.hash(), options.scope, revision)
          : std::string();

  WriteFolder(out / "packaged", false, sources, text);
  WriteFolder(out / "remote", true, sources, text, signature);
}

}  // namespace korvane::platform
