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
#include "korvane/platform/core/log.h"
#include "korvane/platform/core/scene.h"

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;

struct SourceFile {
  fs::path path;
  CatalogEntry entry;
};
using Sources = std::map<std::string, SourceFile>;

/// How errors name a file below the source. When the source is a copy made to be packed, that is the file
/// that it was copied from, as an edit of the copy would be lost.
class SourceNames {
 public:
  SourceNames(const fs::path& source, const std::map<fs::path, fs::path>& origins) : m_Source(source) {
    std::error_code error;
    m_RealSource = fs::canonical(source, error);
    for (const auto& [below, origin] : origins) m_Origins.emplace_back(PartsOf(below), origin);
    // The longest way down that holds a file names it.
    std::ranges::sort(m_Origins, std::greater(), [](const auto& each) { return each.first.size(); });
  }

  std::string operator()(const fs::path& path) const {
    // A linked folder's real place is named too, when it is below the source.
    fs::path below = path.lexically_relative(m_Source);
    if (IsOutside(below) && !m_RealSource.empty()) below = path.lexically_relative(m_RealSource);
    if (IsOutside(below)) return path.string();

    const std::vector<fs::path> parts = PartsOf(below);
    for (const auto& [from, origin] : m_Origins) {
      if (from.size() > parts.size() || !std::equal(from.begin(), from.end(), parts.begin())) continue;
      fs::path named = origin;
      for (auto part = parts.begin() + std::ssize(from); part != parts.end(); ++part) named /= *part;
      return named.string();
    }
    return path.string();
  }

 private:
  static std::vector<fs::path> PartsOf(const fs::path& path) {
    std::vector<fs::path> parts;
    for (const fs::path& part : path.lexically_normal()) {
      if (!part.empty() && part != ".") parts.push_back(part);
    }
    return parts;
  }
  static bool IsOutside(const fs::path& below) { return below.empty() || *below.begin() == ".."; }

  fs::path m_Source;
  fs::path m_RealSource;
  std::vector<std::pair<std::vector<fs::path>, fs::path>> m_Origins;
};

void CollectReferences(const nlohmann::ordered_json& value, std::set<std::string>& keys) {
  if (!value.is_structured()) return;
  if (value.contains("asset") && value["asset"].is_string()) keys.insert(value["asset"].get<std::string>());
  for (const auto& item : value) CollectReferences(item, keys);
}

std::vector<std::string> ReferencesOf(const std::string& name, const fs::path& path, ByteSpan bytes) {
  const std::string_view text = Encoding::WithoutByteOrderMark(AsText(bytes));
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  const bool isOpaque = path.extension() == ".txt" || path.extension() == ".bytes";
  if (isOpaque || start == std::string_view::npos || text[start] != '{') return {};

  std::set<std::string> keys;
  try {
    CollectReferences(ParseJson(text), keys);
  } catch (const FormatException& error) {
    throw FormatException(fmt::format("{}: {}", name, error.what()));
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
void CheckNoPrivateKey(const std::string& name, const fs::path& path, ByteSpan bytes,
                       const fs::path& signingKeyFile) {
  constexpr std::string_view kWhy =
      "A private key is never packed, as everything packed is shipped or served: keep it outside the "
      "content's folders.";
  std::error_code error;
  if (!signingKeyFile.empty() && fs::equivalent(path, signingKeyFile, error))
    throw FormatException(fmt::format("{} is the signing key. {}", name, kWhy));
  if (HoldsPrivateKey(AsText(bytes)))
    throw FormatException(fmt::format("{} holds a private key in PEM. {}", name, kWhy));
}

/// A link that leads nowhere would leave out what it was meant to bring, and one that leads round a loop of
/// links would stop the walk with a message about neither.
void CheckLinkEnds(const fs::path& link, const SourceNames& names) {
  std::error_code error;
  const fs::file_status status = fs::status(link, error);
  if (error == std::errc::too_many_symbolic_link_levels)
    throw FormatException(names(link) + " is a link that leads back to itself.");
  if (status.type() == fs::file_type::not_found)
    throw FormatException(names(link) + " is a link that leads nowhere.");
}

/// Gives each file below `folder`, through linked folders too. A name that begins with a dot is left out with
/// all that is below it, as an editor's settings or a tool's secrets are kept so. `above` holds the folders
/// on the way down, so that a link back to one of them is an error and not a walk without end.
void ForEachFile(const fs::path& folder, const SourceNames& names, std::vector<fs::path>& above,
                 const std::function<void(const fs::path&)>& take) {
  above.push_back(fs::canonical(folder));
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const fs::path& path = entry.path();
    if (path.filename().string().starts_with('.')) continue;
    if (entry.is_symlink()) CheckLinkEnds(path, names);
    if (entry.is_directory()) {
      const fs::path target = fs::canonical(path);
      if (std::ranges::count(above, target) > 0)
        throw FormatException(
            fmt::format("{} leads back to {}, which holds it.", names(path), names(target)));
      ForEachFile(path, names, above, take);
    } else if (entry.is_regular_file()) {
      take(path);
    }
  }
  above.pop_back();
}

void AddFolder(const fs::path& folder, bool isRemote, const PackOptions& options, const SourceNames& names,
               Sources& sources) {
  if (fs::is_symlink(folder)) CheckLinkEnds(folder, names);
  if (!fs::is_directory(folder)) return;
  std::vector<fs::path> above;
  ForEachFile(folder, names, above, [&](const fs::path& path) {
    const std::string name = names(path);
    const Bytes bytes = Files::ReadBytes(path);
    CheckNoPrivateKey(name, path, bytes, options.signingKeyFile);
    if (!path.has_extension()) throw FormatException(name + " has no extension to tell its kind.");

    const CatalogEntry entry{path.stem(),       path.extension(),
                             std::ssize(bytes), Catalog::HashOf(bytes),
                             isRemote,          ReferencesOf(name, path, bytes)};
    const auto [other, isNew] = sources.emplace(entry.key, SourceFile{path, entry});
    if (!isNew) {
      throw FormatException(fmt::format("{} and {} have the same key.", names(other->second.path), name));
    }
  });
}

/// The first loop of references that a walk in the order of the keys meets, as it runs, each key once; empty
/// when there is none. Each file is walked once, so a long chain takes time in line with its length.
std::vector<std::string> FindLoop(const Sources& sources) {
  enum class Walk : std::uint8_t { Unseen, OnTheWay, Done };
  struct Step {
    const std::string* key;
    std::size_t next = 0;
  };
  std::map<std::string_view, Walk> walks;
  std::vector<Step> way;
  for (const auto& [start, file] : sources) {
    if (walks[start] != Walk::Unseen) continue;
    walks[start] = Walk::OnTheWay;
    way.push_back({&start});
    while (!way.empty()) {
      const std::string& key = *way.back().key;
      const std::vector<std::string>& dependencies = sources.at(key).entry.dependencies;
      if (way.back().next == dependencies.size()) {
        walks[key] = Walk::Done;
        way.pop_back();
        continue;
      }
      const std::string& dependency = dependencies[way.back().next++];
      Walk& walk = walks[dependency];
      if (walk == Walk::OnTheWay) {
        std::vector<std::string> loop;
        const auto from = std::ranges::find(way, dependency, [](const Step& step) { return *step.key; });
        for (auto step = from; step != way.end(); ++step) loop.push_back(*step->key);
        return loop;
      }
      if (walk == Walk::Unseen) {
        walk = Walk::OnTheWay;
        way.push_back({&sources.find(dependency)->first});
      }
    }
  }
  return {};
}

/// What a packaged file tells of a reference to remote content. The program has nothing else before its first
/// download, and the start reads packaged files then: its scene, texts and font, and the loading and retry
/// windows with the templates that they use.
std::string RemoteFromPackaged(const std::string& key) {
  return fmt::format(
      "\"{}\" is remote, and a packaged file may refer only to packaged content, which is all that the "
      "program has before its first download",
      key);
}

void CheckReferences(const Sources& sources, const SourceNames& names) {
  for (const auto& [key, file] : sources) {
    for (const std::string& dependency : file.entry.dependencies) {
      if (!sources.contains(dependency)) {
        throw FormatException(
            fmt::format("{} refers to \"{}\", which no file has as its key.", names(file.path), dependency));
      }
    }
  }
  const std::vector<std::string> loop = FindLoop(sources);
  if (loop.empty()) return;
  std::string way;
  for (const std::string& key : loop) way += names(sources.at(key).path) + " → ";
  throw FormatException(
      fmt::format("The references run in a loop: {}{}.", way, names(sources.at(loop.front()).path)));
}

/// An error of the game's own, which already names the file in the source.
class SourceFormatException : public FormatException {
  using FormatException::FormatException;
};

/// Reads each scene and template as the game loads it, through the descriptions of the components that are
/// registered, so that what the game would refuse is refused here, with the game's message. What a file
/// refers to is decoded as the game decodes it, so that a field is given an asset of the kind that it is.
/// Nothing wakes, so no component's callbacks run, and no script or window is needed.
class SceneDataCheck {
 public:
  SceneDataCheck(const Sources& sources, const SourceNames& names) : m_Sources(sources), m_Names(names) {}

  void Run() {
    for (const auto& [key, file] : m_Sources) {
      if (file.entry.extension == ".scene" || file.entry.extension == ".prefab") Decode(key);
    }
  }

 private:
  std::shared_ptr<Asset> Decode(const std::string& key) {
    if (const auto found = m_Decoded.find(key); found != m_Decoded.end()) return found->second;
    const auto source = m_Sources.find(key);
    // Not there, or on the way to it: the game gives nothing too, and the field names the key.
    if (source == m_Sources.end() || !m_Decoding.insert(key).second) return nullptr;

    const SourceFile& file = source->second;
    const std::string name = key + file.entry.extension;
    std::shared_ptr<Asset> asset;
    try {
      const bool isPackaged = !file.entry.remote;
      asset = AssetKinds::Decode(
          {name, Files::ReadBytes(file.path), [this, isPackaged](const std::string& other) {
             const auto found = m_Sources.find(other);
             if (isPackaged && found != m_Sources.end() && found->second.entry.remote)
               throw MissingObjectException(RemoteFromPackaged(other));
             return Decode(other);
           }});
    } catch (const SourceFormatException&) {
      throw;
    } catch (const FormatException& error) {
      // The game's messages begin with the file's name, which is here its place in the source.
      const std::string_view message = error.what();
      const bool isNamed = message.starts_with(name) && message.substr(name.size()).find_first_of(":,") == 0;
      throw SourceFormatException(m_Names(file.path) + (isNamed ? std::string(message.substr(name.size()))
                                                                : ": " + std::string(message)));
    }
    m_Decoding.erase(key);
    return m_Decoded[key] = asset;
  }

  const Sources& m_Sources;
  const SourceNames& m_Names;
  std::map<std::string, std::shared_ptr<Asset>> m_Decoded;
  std::set<std::string> m_Decoding;
};

/// What a pack changes in `out`, made so that one that fails on the way leaves every file there as it was, as
/// a refused one does. The files that only the new catalogs name go in first, under names that no catalog
/// there has; then the catalogs take the place of the old ones, the hash last, as its change is what starts
/// an update. So a folder that is being served never announces a file before it is there.
class OutputChange {
 public:
  OutputChange() = default;
  OutputChange(const OutputChange&) = delete;
  OutputChange& operator=(const OutputChange&) = delete;
  /// Takes back what was not committed.
  ~OutputChange() {
    if (!m_IsCommitted) TakeBack();
  }

  void CreateFolder(const fs::path& folder) {
    std::vector<fs::path> missing;
    for (fs::path at = folder; !at.empty() && !fs::exists(fs::symlink_status(at)); at = at.parent_path())
      missing.push_back(at);
    Files::CreateFolder(folder);
    m_Created.insert(m_Created.end(), missing.rbegin(), missing.rend());
  }

  /// A file named by its digest.
  void Add(const fs::path& file, const fs::path& from) {
    const bool isNew = !fs::exists(fs::symlink_status(file));
    PendingFile copy(file);
    Files::ReadInPieces(from, [&](ByteSpan piece) { copy.Append(piece); });
    copy.Commit(/*flush=*/false);
    if (isNew) m_Added.push_back(file);
  }

  /// Makes `content` ready to take the place of `file` at `Commit`, or without it, the file's removal. What
  /// is there is kept, to be put back should a later step fail, so a folder in the way fails here.
  void Replace(const fs::path& file, std::optional<std::string_view> content) {
    const bool exists = fs::exists(fs::symlink_status(file));
    if (!content && !exists) return;
    Replacement& replacement = m_Replacements.emplace_back();
    replacement.file = file;
    if (exists) replacement.earlier = Files::ReadBytes(file);
    if (content) {
      replacement.pending = std::make_unique<PendingFile>(file);
      replacement.pending->Append(AsBytes(*content));
    }
  }

  /// Puts the replacements in place, in the order in which they were made ready.
  void Commit() {
    for (std::size_t done = 0; done < m_Replacements.size(); ++done) {
      const Replacement& replacement = m_Replacements[done];
      try {
        if (replacement.pending) {
          replacement.pending->Commit();
        } else {
          fs::remove(replacement.file);
        }
      } catch (...) {
        // What was read could be replaced, so this is rare: a disk that fails, say.
        while (done-- > 0) PutBack(m_Replacements[done]);
        throw;
      }
    }
    m_IsCommitted = true;
  }

 private:
  struct Replacement {
    fs::path file;
    std::optional<Bytes> earlier;
    std::unique_ptr<PendingFile> pending;
  };

  static void PutBack(const Replacement& replacement) {
    try {
      if (replacement.earlier) {
        Files::Write(replacement.file, *replacement.earlier);
      } else {
        fs::remove(replacement.file);
      }
    } catch (...) {
      Log::Warning("{} cannot be put back as it was: {}", replacement.file.string(), Errors::Message());
    }
  }

  void TakeBack() {
    m_Replacements.clear();  // Which removes the files that were made ready.
    std::error_code error;
    for (const fs::path& file : m_Added) fs::remove(file, error);
    for (auto folder = m_Created.rbegin(); folder != m_Created.rend(); ++folder) fs::remove(*folder, error);
  }

  std::vector<fs::path> m_Created;
  std::vector<fs::path> m_Added;
  std::vector<Replacement> m_Replacements;
  bool m_IsCommitted = false;
};

/// Copies the files of one folder in, and gives their names.
std::set<std::string> AddFiles(OutputChange& change, const fs::path& folder, bool isRemote,
                               const Sources& sources) {
  change.CreateFolder(folder);
  std::set<std::string> added;
  for (const auto& [key, file] : sources) {
    if (file.entry.remote == isRemote && added.insert(file.entry.sha256).second)
      change.Add(folder / file.entry.sha256, file.path);
  }
  return added;
}

/// Once the new catalogs are in place, the files that none of them names are of no use, and nor are those
/// that a killed pack left unfinished, which would otherwise be shipped or served. Those of a pack that runs
/// now stay, as the game's cache keeps them.
void RemoveUnlisted(const fs::path& folder, const std::set<std::string>& listed) {
  for (const fs::path& path : fs::directory_iterator(folder)) {
    const std::string name = path.filename();
    const bool isUnlisted = Catalog::IsHash(name) && !listed.contains(name);
    std::error_code error;
    if ((isUnlisted || PendingFile::IsLeftover(path)) && !fs::remove(path, error) && error)
      Log::Warning("{} is {}, and cannot be removed: {}.", path.string(),
                   isUnlisted ? "listed by no catalog" : "left unfinished", error.message());
  }
}

/// The way to the first {"asset": key} in the JSON, as the game's messages name a field, such as
/// "objects[0].from"; empty for the whole of it.
std::optional<std::string> FieldOf(const nlohmann::ordered_json& value, const std::string& key,
                                   const std::string& at = {}) {
  if (value.is_object()) {
    if (const auto asset = value.find("asset"); asset != value.end() && *asset == key) return at;
    for (const auto& [name, member] : value.items()) {
      if (auto found = FieldOf(member, key, at.empty() ? name : at + "." + name)) return found;
    }
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (auto found = FieldOf(value[i], key, fmt::format("{}[{}]", at, i))) return found;
    }
  }
  return std::nullopt;
}

/// A scene or template that is read as the game reads it names its object too; this is for the rest.
void CheckPackagedNeedsNoRemote(const Sources& sources, const SourceNames& names) {
  for (const auto& [key, file] : sources) {
    if (file.entry.remote) continue;
    for (const std::string& dependency : file.entry.dependencies) {
      if (!sources.at(dependency).entry.remote) continue;
      const std::string field =
          FieldOf(ParseJson(Files::ReadText(file.path)), dependency).value_or(std::string());
      throw FormatException(fmt::format("{}{}: {}.", names(file.path),
                                        field.empty() ? "" : ", field " + field,
                                        RemoteFromPackaged(dependency)));
    }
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
  const SourceNames names(source, options.origins);
  Sources sources;
  AddFolder(source / "packaged", false, options, names, sources);
  AddFolder(source / "remote", true, options, names, sources);
  if (!fs::is_directory(source / "packaged") && !fs::is_directory(source / "remote")) {
    throw IOException(names(source) + " has neither a folder packaged nor a folder remote.");
  }
  CheckReferences(sources, names);

  std::vector<CatalogEntry> entries;
  for (const auto& [key, file] : sources) entries.push_back(file.entry);
  const std::int64_t revision = PickRevision(entries, options.revision, ReadEarlierCatalog(out));
  const std::string text = Catalog::ToText(entries, revision);
  const Catalog catalog = Catalog::Parse(text);
  if (options.checksSceneData) SceneDataCheck(sources, names).Run();
  CheckPackagedNeedsNoRemote(sources, names);
  // The packaged catalog ships with the program, and so needs no signature.
  const std::string signature =
      options.signingKey
          ? CatalogSignature::Make(*options.signingKey, catalog.hash(), options.scope, revision)
          : std::string();

  OutputChange change;
  const fs::path packaged = out / "packaged", remote = out / "remote";
  const std::set<std::string> packagedFiles = AddFiles(change, packaged, false, sources);
  const std::set<std::string> remoteFiles = AddFiles(change, remote, true, sources);
  change.Replace(packaged / Catalog::kFileName, text);
  change.Replace(remote / Catalog::kFileName, text);
  change.Replace(remote / CatalogSignature::kFileName,
                 signature.empty() ? std::nullopt : std::optional<std::string_view>(signature));
  const std::string hash = Catalog::HashOf(AsBytes(text)) + "\n";
  change.Replace(remote / Catalog::kHashFileName, hash);
  change.Commit();
  RemoveUnlisted(packaged, packagedFiles);
  RemoveUnlisted(remote, remoteFiles);
}

}  // namespace korvane::platform
