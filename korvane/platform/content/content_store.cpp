#include "korvane/platform/content/content_store.h"

#include <fmt/core.h>

#include <algorithm>
#include <deque>
#include <set>
#include <utility>

#include "korvane/platform/async/tasks.h"
#include "korvane/platform/content/catalog_signature.h"
#include "korvane/platform/content/quote.h"
#include "korvane/platform/core/application.h"
#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/crypto/digest.h"

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;

/// A lane takes its next file in the frame loop, so this is also the most files that a frame can finish.
constexpr int kParallelDownloads = 16;

/// The URL of a request as an error shows it: without its query, which only signs it.
std::string UrlForLog(const HttpRequest& request) { return request.url.substr(0, request.url.find('?')); }

/// `key` tells what a file is whose URL has only its digest.
void RequireSuccess(const HttpResponse& response, const std::string& url, const std::string& key = {}) {
  if (response.isSuccess()) return;
  throw IOException(
      fmt::format("The server answered {} for {}{}.", response.status, key.empty() ? "" : key + " at ", url));
}

/// Sends the request for one of the catalog's own files, and names its URL when no whole reply came: a wrong
/// content root is the likeliest mistake.
Task<HttpResponse> Send(HttpRequest request) {
  const std::string url = UrlForLog(request);
  try {
    co_return co_await Http::Send(std::move(request));
  } catch (const IOException&) {
    throw IOException(fmt::format("The request for {} failed: {}", url, Errors::Message()),
                      std::current_exception());
  }
}

/// Takes a file from the network thread, which so does all the hashing and writing.
class Receiver {
 public:
  Receiver(CatalogEntry entry, fs::path destination, ContentStore::Counter counter)
      : m_Entry(std::move(entry)), m_Destination(std::move(destination)), m_Counter(std::move(counter)) {}

  void Take(ByteSpan piece) {
    m_Received += std::ssize(piece);
    if (m_Received > m_Entry.size) Fail("is longer than the catalog says");
    if (!m_File) m_File.emplace(m_Destination);
    m_File->Append(piece);
    m_Digest.Append(piece);
    if (m_Counter) *m_Counter += std::ssize(piece);
    if (m_Received < m_Entry.size || piece.empty()) return;

    if (Encoding::ToHex(m_Digest.Finish()) != m_Entry.sha256) Fail("does not match the catalog");
    m_File->Commit(/*flush=*/false);
  }

  void Check(const HttpResponse& response) const {
    RequireSuccess(response, m_Url, m_Entry.key);
    if (m_Received < m_Entry.size) Fail("is shorter than the catalog says");
  }

  /// For an error of the transfer that is not one of its own: the same kind of error, so that a time-out
  /// stays one, naming the file and its URL.
  [[noreturn]] void Rethrow() const {
    if (m_HasFailed) throw;
    const std::string context =
        fmt::format("The download of {} from {} failed: {}", m_Entry.key, m_Url, Errors::Message());
    try {
      throw;
    } catch (const TimeoutException&) {
      throw TimeoutException(context, std::current_exception());
    } catch (const IOException&) {
      throw IOException(context, std::current_exception());
    }
  }

  /// Makes `request` feed `receiver`.
  static HttpRequest Attach(HttpRequest request, const std::shared_ptr<Receiver>& receiver) {
    receiver->m_Url = UrlForLog(request);
    request.maxBytes += receiver->m_Entry.size;
    request.receive = [receiver](ByteSpan piece) { receiver->Take(piece); };
    return request;
  }

 private:
  [[noreturn]] void Fail(std::string_view problem) const {
    m_HasFailed = true;
    throw IOException(fmt::format("The download of {} {}: {}.", m_Entry.key, problem, m_Url));
  }

  const CatalogEntry m_Entry;
  const fs::path m_Destination;
  const ContentStore::Counter m_Counter;
  Digest m_Digest{HashType::SHA256};
  std::string m_Url;
  std::optional<PendingFile> m_File;
  std::int64_t m_Received = 0;
  /// Set on the network thread, and read on the main one once the transfer has ended.
  mutable std::atomic<bool> m_HasFailed = false;
};

Bytes ReadPublicKey(std::string_view base64) {
  Bytes key;
  try {
    key = Encoding::FromBase64(base64);
  } catch (const FormatException&) {
  }
  if (key.size() != SigningKey::kPublicKeySize) {
    throw InvalidOperationException(
        "The setting contentPublicKey is no Base64 of an Ed25519 public key, which has 32 bytes.");
  }
  // A weak key, such as a placeholder of zeros, would let anyone sign.
  if (!IsStrongPublicKey(key)) {
    throw InvalidOperationException(
        "The setting contentPublicKey is a weak key, with which anyone could sign: of small order, not "
        "canonical, or no point of the curve.");
  }
  return key;
}

/// A public key that a file names, as the log shows it: in Base64 when it is one, and otherwise quoted.
std::string KeyForLog(std::string_view base64) {
  try {
    const Bytes key = Encoding::FromBase64(base64);
    if (key.size() == SigningKey::kPublicKeySize) return Encoding::ToBase64(key);
  } catch (const FormatException&) {
  }
  return QuoteForLog(base64);
}

[[noreturn]] void Refuse(std::string_view why) {
  throw FormatException(fmt::format("The server's catalog is refused: {}.", why));
}

std::string RequireChannel(std::string channel) {
  // It is part of a file name, too.
  if (channel != CatalogSignature::kRelease && channel != CatalogSignature::kPreview) {
    throw InvalidOperationException(fmt::format("The content channel {} is neither {} nor {}.",
                                                QuoteForLog(channel), CatalogSignature::kRelease,
                                                CatalogSignature::kPreview));
  }
  return channel;
}

/// An installed catalog, with the packaged entries of `package` in place of its own. Throws for a damaged
/// one, with an error that names the file.
Catalog ReadCatalogFile(const fs::path& file, const Catalog& package) {
  try {
    // Its hash is its first line, so that the two are replaced in one step.
    const std::string text = Files::ReadText(file);
    Catalog cached = Catalog::Parse(text.substr(text.find('\n') + 1));
    if (!text.starts_with(cached.hash()))
      throw FormatException(fmt::format("{}: it does not match its hash.", Catalog::kFileName));
    cached.KeepPackaged(package);
    return cached;
  } catch (const FormatException&) {
    // A catalog's messages begin with the name that it has on the server, which is not this file's.
    std::string problem = Errors::Message();
    if (problem.starts_with(Catalog::kFileName))
      problem.erase(0, std::string_view(Catalog::kFileName).size());
    throw FormatException(file.string() + problem, std::current_exception());
  }
}

void RemoveFiles(const fs::path& folder, const std::function<bool(const fs::path&)>& isUnwanted) {
  std::error_code ignored;
  for (const fs::path& path : fs::directory_iterator(folder, ignored)) {
    if (isUnwanted(path)) fs::remove(path, ignored);
  }
}

}  // namespace

struct ContentStore::Queue {
  std::deque<CatalogEntry> waiting;
  Counter counter;
};

ContentStore::ContentStore(fs::path packageFolder, fs::path cacheFolder, RequestMaker makeRequest,
                           std::string_view publicKey, std::string channel)
    : m_PackageFolder(std::move(packageFolder)),
      m_CacheFolder(std::move(cacheFolder)),
      m_MakeRequest(std::move(makeRequest)),
      m_PublicKey(publicKey.empty() ? Bytes() : ReadPublicKey(publicKey)),
      m_Channel(RequireChannel(std::move(channel))),
      m_Package(Catalog::Parse(Files::ReadText(m_PackageFolder / Catalog::kFileName))),
      m_CachedCatalogFile(CatalogFileOf(m_Channel)),
      m_Catalog(m_Package) {
  Files::CreateFolder(m_CacheFolder);
  // Not those of a process that runs: a store of the other channel, or another start of the game, may be
  // downloading.
  RemoveFiles(m_CacheFolder, PendingFile::IsLeftover);
  ReadCachedCatalog();
}

fs::path ContentStore::CatalogFileOf(std::string_view channel) const {
  // The name tells the channel, so that no catalog is ever read as the other channel's.
  const std::string stem = Catalog::HashOf(AsBytes(Application::version() + m_Package.hash()));
  return m_CacheFolder / (channel.empty() ? stem + ".catalog" : fmt::format("{}.{}.catalog", stem, channel));
}

void ContentStore::ReadCachedCatalog() {
  if (!fs::exists(m_CachedCatalogFile) && fs::exists(CatalogFileOf({}))) {
    Log::Warning(
        "The cached catalog of an earlier version is not used: it served both channels, so which it was "
        "signed for cannot be told. The {} channel starts on the packaged catalog.",
        m_Channel);
  }
  try {
    if (fs::exists(m_CachedCatalogFile)) m_Catalog = ReadCatalogFile(m_CachedCatalogFile, m_Package);
  } catch (...) {
    Log::Warning("The cached catalog of the {} channel is damaged, and the packaged one is used: {}",
                 m_Channel, Errors::Message());
  }
}

Task<std::string> ContentStore::FetchText(HttpRequest request) const {
  const std::string url = UrlForLog(request);
  const HttpResponse response = co_await Send(std::move(request));
  RequireSuccess(response, url);
  co_return response.text;
}

Task<std::string> ContentStore::FetchCatalogHash() const {
  const HttpRequest request = m_MakeRequest(Catalog::kHashFileName);
  std::string hash = co_await FetchText(request);
  hash.erase(hash.find_last_not_of(" \r\n") + 1);
  if (!Catalog::IsHash(hash)) throw FormatException(fmt::format("{} holds no hash.", UrlForLog(request)));
  co_return hash;
}

Task<std::optional<std::int64_t>> ContentStore::FetchSignedRevision(std::string catalogHash) const {
  if (m_PublicKey.empty()) co_return std::nullopt;
  const auto self = shared_from_this();
  const HttpRequest request = m_MakeRequest(CatalogSignature::kFileName);
  const std::string url = UrlForLog(request);
  const HttpResponse response = co_await Send(request);
  if (response.status == 404) Refuse(fmt::format("it has no signature: the server answered 404 for {}", url));
  RequireSuccess(response, url);

  std::optional<CatalogSignature> signature;
  try {
    signature = CatalogSignature::Parse(response.text);
  } catch (const FormatException&) {
    if (CatalogSignature::IsFirstForm(response.text))
      Refuse(
          "its signature is of the first form, which names no game and no channel: pack again with "
          "--identifier");
    Refuse("its signature is cut or malformed");
  }
  using Scope = CatalogSignature::Scope;
  const Scope scope{
      .identifier = Application::identifier(), .channel = m_Channel, .appVersion = Application::version()};
  if (!signature->Verifies(m_PublicKey, catalogHash, scope)) {
    // What the file says of its key and scope is not to be believed, but tells a mistake from a change.
    if (signature->publicKey != Encoding::ToBase64(m_PublicKey)) {
      Refuse(fmt::format("it is signed by another key: {} names {}, and the setting contentPublicKey is {}",
                         CatalogSignature::kFileName, KeyForLog(signature->publicKey),
                         Encoding::ToBase64(m_PublicKey)));
    }
    constexpr std::pair<const char*, std::string Scope::*> kFields[] = {
        {"game", &Scope::identifier},
        {"channel", &Scope::channel},
        {"application version", &Scope::appVersion}};
    for (const auto& [what, field] : kFields) {
      if (signature->scope.*field != scope.*field) {
        Refuse(fmt::format("it is signed for the {} {}, not {}", what, QuoteForLog(signature->scope.*field),
                           QuoteForLog(scope.*field)));
      }
    }
    Refuse("its signature does not match it");
  }
  RequireNewer(signature->revision, catalogHash);
  co_return signature->revision;
}

void ContentStore::RequireNewer(std::int64_t revision, std::string_view hash) const {
  if (revision < m_Catalog.revision())
    Refuse(fmt::format("its revision {} is older than the installed {}", revision, m_Catalog.revision()));
  // The packer gives other content another revision, so this is some other catalog of that revision, such
  // as an earlier update packed at a fixed one.
  if (revision == m_Catalog.revision() && hash != m_Catalog.hash())
    Refuse(
        fmt::format("its revision {} is that of the installed catalog, which has other content", revision));
}

Task<> ContentStore::UpdateCatalog() {
  const auto self = shared_from_this();
  const std::uint64_t number = ++m_UpdatesBegun;
  const std::string hash = co_await FetchCatalogHash();
  const std::optional<std::int64_t> revision = co_await FetchSignedRevision(hash);
  const std::string text = co_await FetchText(m_MakeRequest(Catalog::kFileName));
  // Its caller may have given up on it and begun another, which has installed what the server had later.
  if (number < m_UpdateInstalled) co_return;

  if (Catalog::HashOf(AsBytes(text)) != hash)
    throw FormatException("The server's catalog does not match its hash.");
  Catalog updated = Catalog::Parse(text);
  if (revision && updated.revision() != *revision)
    Refuse("its revision is not the one that it is signed with");
  // Again: an update begun earlier may have installed a newer revision meanwhile. Nothing more is awaited
  // before the catalog is written.
  if (revision) RequireNewer(*revision, hash);
  updated.KeepPackaged(m_Package);

  Files::Write(m_CachedCatalogFile, hash + "\n" + text);
  m_Catalog = std::move(updated);
  m_UpdateInstalled = number;
  m_IsTidy = false;
}

fs::path ContentStore::PathOf(const CatalogEntry& entry) const {
  return (entry.remote ? m_CacheFolder : m_PackageFolder) / entry.sha256;
}

bool ContentStore::IsMissing(const CatalogEntry& entry) const {
  std::error_code absent;
  return entry.remote && entry.size > 0 &&
         std::cmp_not_equal(fs::file_size(PathOf(entry), absent), entry.size);
}

std::vector<CatalogEntry> ContentStore::Missing(const std::vector<CatalogEntry>& entries) const {
  std::set<std::string> seen;
  std::vector<CatalogEntry> missing;
  for (const CatalogEntry& entry : entries) {
    if (IsMissing(entry) && seen.insert(entry.sha256).second) missing.push_back(entry);
  }
  return missing;
}

Task<> ContentStore::Download(std::vector<CatalogEntry> entries, Counter counter) {
  const auto queue = std::make_shared<Queue>(std::deque(entries.begin(), entries.end()), std::move(counter));
  std::vector<Task<>> lanes;
  for (int i = 0; i < kParallelDownloads; ++i) {
    lanes.push_back(Drain(queue));
    lanes.back().IgnoreError();  // The first error speaks for them all.
  }
  return Tasks::WhenAll(std::move(lanes));
}

Task<> ContentStore::Drain(std::shared_ptr<Queue> queue) {
  const auto self = shared_from_this();
  try {
    while (!queue->waiting.empty()) {
      const CatalogEntry entry = std::move(queue->waiting.front());
      queue->waiting.pop_front();

      // Another download may have brought the file by now, or be bringing it.
      std::erase_if(m_Fetches, [](const auto& each) { return each.second.isDone(); });
      if (!m_Fetches.contains(entry.sha256) && IsMissing(entry)) {
        co_await Task(m_Fetches.emplace(entry.sha256, Fetch(entry, queue->counter)).first->second);
        continue;
      }
      if (m_Fetches.contains(entry.sha256)) co_await Task(m_Fetches.at(entry.sha256));
      if (queue->counter) *queue->counter += entry.size;
    }
  } catch (...) {
    queue->waiting.clear();
    throw;
  }
}

Task<> ContentStore::Fetch(CatalogEntry entry, Counter counter) const {
  const auto receiver = std::make_shared<Receiver>(entry, PathOf(entry), std::move(counter));
  HttpRequest request = Receiver::Attach(m_MakeRequest(entry.sha256), receiver);
  HttpResponse response;
  try {
    response = co_await Http::Send(std::move(request));
  } catch (...) {
    receiver->Rethrow();
  }
  receiver->Check(response);
}

void ContentStore::DownloadBlocking(const CatalogEntry& entry) const {
  const auto receiver = std::make_shared<Receiver>(entry, PathOf(entry), nullptr);
  HttpRequest request = Receiver::Attach(m_MakeRequest(entry.sha256), receiver);
  HttpResponse response;
  try {
    response = Http::SendBlocking(std::move(request));
  } catch (...) {
    receiver->Rethrow();
  }
  receiver->Check(response);
}

std::optional<Bytes> ContentStore::Read(const CatalogEntry& entry) const {
  if (IsMissing(entry)) return std::nullopt;
  Bytes bytes = entry.size > 0 ? Files::ReadBytes(PathOf(entry)) : Bytes();
  if (Catalog::HashOf(bytes) == entry.sha256) return bytes;

  if (!entry.remote) throw IOException("The packaged file of " + entry.key + " is damaged.");
  std::error_code ignored;
  fs::remove(PathOf(entry), ignored);
  return std::nullopt;
}

void ContentStore::RemoveUnusedIfComplete() {
  if (m_IsTidy) return;
  const std::vector<CatalogEntry> entries = m_Catalog.Closure(m_Catalog.keys());
  if (!Missing(entries).empty()) return;

  std::set<fs::path> used{m_CachedCatalogFile};
  for (const CatalogEntry& entry : entries) used.insert(PathOf(entry));
  // A developer who goes back to the other channel finds its catalog, its revision and its files as they
  // were.
  for (const char* other : {CatalogSignature::kRelease, CatalogSignature::kPreview}) {
    const fs::path file = CatalogFileOf(other);
    if (other == m_Channel || !fs::exists(file)) continue;
    used.insert(file);
    try {
      const Catalog catalog = ReadCatalogFile(file, m_Package);
      for (const CatalogEntry& entry : catalog.Closure(catalog.keys())) used.insert(PathOf(entry));
    } catch (...) {
      Log::Warning("The cached catalog of the {} channel is damaged, and its files are not kept. {}", other,
                   Errors::Message());
    }
  }
  RemoveFiles(m_CacheFolder, [&](const fs::path& path) {
    return !used.contains(path) && path.extension() != PendingFile::kSuffix;
  });
  m_IsTidy = true;
}

}  // namespace korvane::platform
