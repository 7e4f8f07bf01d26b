#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "korvane/platform/content/catalog.h"
#include "korvane/platform/content/catalog_signature.h"
#include "korvane/platform/net/http.h"

namespace korvane::platform {

/// The content's files: in the package, in the cache, and on their way from the server into it. It is the
/// content system's own; a game uses `Content`.
///
/// Files are named by digest, enter the cache only whole and verified, and are verified again at each
/// reading. So whatever a crash leaves behind is either right or harmless.
class ContentStore : public std::enable_shared_from_this<ContentStore> {
 public:
  /// Makes the request for a file under the remote content root.
  using RequestMaker = std::function<HttpRequest(const std::string& fileName)>;
  /// Counts bytes as they arrive, on the network thread.
  using Counter = std::shared_ptr<std::atomic<std::int64_t>>;

  /// Reads the package's catalog, and the updated one if this very package has cached one for `channel`,
  /// the channel of the remote content root. Each channel has its own installed catalog, and so its own
  /// revision to rise above. With a `publicKey` (Base64 of Ed25519), a catalog from the server must be
  /// signed by it, for this game, that channel and this application version. Throws
  /// `InvalidOperationException` for a channel that is neither `CatalogSignature::kRelease` nor `kPreview`,
  /// and for a `publicKey` that is not such a key, or a weak one.
  ContentStore(std::filesystem::path packageFolder, std::filesystem::path cacheFolder,
               RequestMaker makeRequest, std::string_view publicKey = {},
               std::string channel = CatalogSignature::kRelease);

  const std::string& channel() const { return m_Channel; }
  const Catalog& catalog() const { return m_Catalog; }
  bool isCatalogPackaged() const { return m_Catalog.hash() == m_Package.hash(); }

  Task<std::string> FetchCatalogHash() const;
  /// Checks that the server's catalog of this hash is one to take: signed by the trusted key for this game,
  /// channel and application version, and of a revision above the installed one, or of the installed
  /// catalog's own. Gives that revision, or none without a key. Throws `FormatException` that says in one
  /// line why the catalog is refused.
  Task<std::optional<std::int64_t>> FetchSignedRevision(std::string catalogHash) const;
  /// Installs the server's catalog, once it has proved signed, well-formed and true to its hash. Nothing of
  /// it is fetched before its signature has been checked.
  ///
  /// Updates install one at a time, in the order in which they began, and none over one that began after
  /// it: that one has what the server had later, and the earlier one then ends without installing. So an
  /// update whose caller gave up on it after a time-out never installs its catalog over that of the retry.
  /// The revision is checked again as the catalog is installed.
  Task<> UpdateCatalog();

  /// Those that have yet to be downloaded, each file once.
  std::vector<CatalogEntry> Missing(const std::vector<CatalogEntry>& entries) const;
  /// A few at a time. After a failure no more are begun.
  Task<> Download(std::vector<CatalogEntry> entries, Counter counter);
  void DownloadBlocking(const CatalogEntry& entry) const;

  /// Safe on any thread. Nothing for a remote file that is not in the cache, or that was damaged there and
  /// has now been removed. Throws `IOException` for a damaged packaged file.
  std::optional<Bytes> Read(const CatalogEntry& entry) const;

  /// Once everything of the catalog is there, removes the files that it does not name, but for the other
  /// channel's installed catalog and the files that that one names.
  void RemoveUnusedIfComplete();

 private:
  struct Queue;

  /// Of the installed catalog of `channel`, for this application version and package. Without a channel,
  /// the name of the one catalog that both channels had before each had its own.
  std::filesystem::path CatalogFileOf(std::string_view channel) const;
  std::filesystem::path PathOf(const CatalogEntry& entry) const;
  bool IsMissing(const CatalogEntry& entry) const;
  void ReadCachedCatalog();
  /// Throws `FormatException` for a revision below the installed one, and for the installed revision with
  /// a catalog of another hash.
  void RequireNewer(std::int64_t revision, std::string_view hash) const;
  Task<std::string> FetchText(HttpRequest request) const;
  Task<> Drain(std::shared_ptr<Queue> queue);
  Task<> Fetch(CatalogEntry entry, Counter counter) const;

  const std::filesystem::path m_PackageFolder;
  const std::filesystem::path m_CacheFolder;
  const RequestMaker m_MakeRequest;
  const Bytes m_PublicKey;
  const std::string m_Channel;
  const Catalog m_Package;
  const std::filesystem::path m_CachedCatalogFile;
  Catalog m_Catalog;
  bool m_IsTidy = false;
  /// Updates by the order in which they began, from 1.
  std::uint64_t m_UpdatesBegun = 0;
  std::uint64_t m_UpdateInstalled = 0;
  /// By digest.
  std::map<std::string, Task<>> m_Fetches;
};

}  // namespace korvane::platform
