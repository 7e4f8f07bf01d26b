#include "korvane/platform/content/content.h"

#include <arpa/inet.h>
#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <set>

#include "korvane/platform/async/tasks.h"
#include "korvane/platform/content/catalog_signature.h"
#include "korvane/platform/content/content_store.h"
#include "korvane/platform/core/application.h"
#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/crypto/digest.h"
#include "korvane/platform/net/url.h"

namespace korvane::platform {
namespace {

constexpr auto kCatalogId = "main";
constexpr std::string_view kWhatTheKeyIs = "the public key that its catalog is signed with";

std::filesystem::path s_RuntimePath;
std::shared_ptr<ContentStore> s_Store;
/// What is in memory for any reason, by key, so that it is decoded once.
std::map<std::string, std::weak_ptr<Asset>> s_Decoded;
/// One entry for each load that has not been released.
std::multimap<const Asset*, std::shared_ptr<Asset>> s_Held;

bool IsLoopback(const std::string& host) {
  in_addr address{};
  if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
  return host == "localhost" || host == "::1";
}

HttpRequest MakeRequest(const std::string& fileName) {
  if (!Content::remoteLoadPath) throw InvalidOperationException("No remote content root has been set.");
  HttpRequest request{.url = Content::remoteLoadPath() + "/" + fileName};
  if (Content::webRequestOverride) Content::webRequestOverride(request);

  // The catalog vouches for code that will be run, so nobody on the way may be able to change it, and only
  // the publisher may have written it. A development machine serves itself, and needs neither.
  const Url url = Url::Parse(request.url);
  if (IsLoopback(url.host)) return request;
  const bool hasKey = !Application::deployment().contentPublicKey.empty();
  if (url.scheme != "https") {
    throw IOException(
        fmt::format("Remote content from {} needs https in the setting contentBaseUrl{}.", url.host,
                    hasKey ? "" : ", and the setting contentPublicKey: " + std::string(kWhatTheKeyIs)));
  }
  if (!hasKey) {
    throw InvalidOperationException(fmt::format(
        "Remote content from {} needs the setting contentPublicKey: {}.", url.host, kWhatTheKeyIs));
  }
  return request;
}

ContentStore& Store() {
  // Each channel has its own installed catalog. A game names its channel before the first load, and keeps
  // it; a host that changes it later goes on with the other channel's store.
  std::string channel = Content::remoteChannel ? Content::remoteChannel() : CatalogSignature::kRelease;
  if (s_Store && s_Store->channel() == channel) return *s_Store;
  s_Decoded.clear();
  s_Store = std::make_shared<ContentStore>(Content::runtimePath(),
                                           Application::persistentDataPath() / "content", MakeRequest,
                                           Application::deployment().contentPublicKey, std::move(channel));
  Application::AtShutdown([] {
    s_Held.clear();
    s_Decoded.clear();
    s_Store.reset();
  });
  return *s_Store;
}

std::int64_t TotalSize(const std::vector<CatalogEntry>& entries) {
  std::int64_t size = 0;
  for (const CatalogEntry& entry : entries) size += entry.size;
  return size;
}

/// One asset and all that it refers to, on the way from files to objects. It has its own list of the files,
/// so a catalog update meanwhile does not mix versions in it.
class PendingLoad {
 public:
  explicit PendingLoad(const std::string& key) : m_Key(key), m_CatalogHash(Store().catalog().hash()) {
    if ((m_Assets[key] = InMemory(key))) return;
    for (CatalogEntry& entry : Store().catalog().Closure({key})) {
      if (!(m_Assets[entry.key] = InMemory(entry.key))) m_Unread.push_back(std::move(entry));
    }
  }

  const std::vector<CatalogEntry>& unread() const { return m_Unread; }
  /// Without a remote root nothing can be downloaded. Then a file that refers to what is missing is named,
  /// with its object and field, as it is decoded; what is asked for itself cannot wait for that.
  bool mayDownload() const {
    return Content::remoteLoadPath || std::ranges::count(m_Unread, m_Key, &CatalogEntry::key) > 0;
  }

  /// Reads what the store has, on any thread. The rest stays in `unread`.
  void Read(const ContentStore& store) {
    std::erase_if(m_Unread, [&](const CatalogEntry& entry) {
      std::optional<Bytes> bytes = store.Read(entry);
      if (bytes) m_Files[entry.key] = {entry.key + entry.extension, std::move(*bytes)};
      return bytes.has_value();
    });
  }

  std::shared_ptr<Asset> Decode() {
    if (mayDownload() && !m_Unread.empty())
      throw IOException("The cached file of " + m_Unread.front().key + " cannot be kept whole.");
    for (const CatalogEntry& entry : m_Unread) m_Undownloaded.insert(entry.key);
    return Decode(m_Key);
  }

 private:
  std::shared_ptr<Asset> InMemory(const std::string& key) const {
    const auto found = s_Decoded.find(key);
    return found == s_Decoded.end() || !isCurrent() ? nullptr : found->second.lock();
  }

  bool isCurrent() const { return m_CatalogHash == Store().catalog().hash(); }

  // The scene data's loader refuses a chain of references too long to follow, so the way is short.
  std::shared_ptr<Asset> Decode(const std::string& key) {
    std::shared_ptr<Asset>& asset = m_Assets[key];
    if (!asset) asset = InMemory(key);  // Another load may have got there first.
    if (asset) return asset;
    // The packer refuses a loop of references, so only a forged catalog has one.
    if (const auto from = std::ranges::find(m_Way, key, &Decoding::key); from != m_Way.end()) {
      std::string loop;
      for (auto file = from; file != m_Way.end(); ++file) loop += file->name + " → ";
      throw MissingObjectException("the references run in a loop: " + loop + from->name);
    }
    if (m_Undownloaded.contains(key))
      throw MissingObjectException(
          fmt::format(R"(the asset "{}" is remote, and no remote content root has been set)", key));
    auto file = m_Files.extract(key);
    if (!file) return asset;

    file.mapped().resolver = [this](const std::string& other) { return Decode(other); };
    m_Way.push_back({key, file.mapped().name});
    asset = AssetKinds::Decode(std::move(file.mapped()));
    m_Way.pop_back();
    if (isCurrent()) s_Decoded[key] = asset;
    return asset;
  }

  const std::string m_Key;
  const std::string m_CatalogHash;
  std::vector<CatalogEntry> m_Unread;
  std::map<std::string, AssetFile> m_Files;
  std::map<std::string, std::shared_ptr<Asset>> m_Assets;
  struct Decoding {
    std::string key;
    std::string name;
  };
  /// The files being decoded, each inside the one before.
  std::vector<Decoding> m_Way;
  /// What is missing, and could not be downloaded.
  std::set<std::string> m_Undownloaded;
};

Task<> ReadOnWorker(std::shared_ptr<PendingLoad> load) {
  if (load->unread().empty()) co_return;
  co_await Tasks::RunOnWorker([load, store = Store().shared_from_this()] { load->Read(*store); });
}

/// Whether `download` has failed, and `Content::downloadFailed` has then said to download again. Another
/// failure, or one that nobody is asked about, reaches the caller.
Task<bool> IsToBeDownloadedAgain(Task<> download) {
  std::exception_ptr failure;
  try {
    co_await download;
    co_return false;
  } catch (const IOException&) {
    failure = std::current_exception();
  } catch (const TimeoutException&) {
    failure = std::current_exception();
  }
  if (!Content::downloadFailed) std::rethrow_exception(failure);
  co_await Content::downloadFailed(failure);
  co_return true;
}

Task<> DownloadAndTidy(std::vector<CatalogEntry> entries, ContentStore::Counter counter) {
  co_await Store().Download(std::move(entries), std::move(counter));
  Store().RemoveUnusedIfComplete();
}

Task<> Activate(std::shared_ptr<SceneAsset> scene, LoadSceneMode mode) {
  co_await Tasks::NextFrame();
  SceneManager::Load(*scene, mode);
}

Ref<GameObject> InstanceOf(const std::shared_ptr<Asset>& asset, const Ref<Transform>& parent) {
  const auto prefab = std::dynamic_pointer_cast<Prefab>(asset);
  const Ref<GameObject> instance = prefab ? Instantiate(prefab->root(), parent) : nullptr;
  if (instance) instance->Retain(prefab);
  return instance;
}

}  // namespace

Task<> SceneInstance::ActivateAsync() {
  if (!m_Activation) m_Activation = Activate(std::move(m_Scene), m_Mode);
  return *m_Activation;
}

std::filesystem::path Content::runtimePath() {
  return s_RuntimePath.empty() ? Files::programFolder() / "content" : s_RuntimePath;
}

void Content::setRuntimePath(std::filesystem::path folder) {
  s_RuntimePath = std::move(folder);
  s_Decoded.clear();
  s_Store.reset();
}

Task<> Content::InitializeAsync() {
  Store();
  co_return;
}

std::vector<ResourceLocator> Content::resourceLocators() {
  const Catalog& catalog = Store().catalog();
  const std::string path = runtimePath().string() + "/" + Catalog::kFileName;
  return {{.id = kCatalogId,
           .keys = catalog.keys(),
           .localHash = Store().isCatalogPackaged() ? HashText(path) : catalog.hash()}};
}

std::vector<std::string> Content::sceneKeys() {
  const Catalog& catalog = Store().catalog();
  std::vector<std::string> scenes = catalog.keys();
  std::erase_if(scenes, [&](const std::string& key) { return catalog.Find(key)->extension != ".scene"; });
  return scenes;
}

std::string Content::HashText(std::string_view text) {
  return Encoding::ToHex(Digest::Of(HashType::MD5, AsBytes(text)));
}

Task<std::vector<std::string>> Content::CheckForCatalogUpdates() {
  const std::string hash = co_await Store().FetchCatalogHash();
  if (hash == Store().catalog().hash()) co_return {};
  // A refused catalog is no update: the installed content goes on being used.
  bool isRefused = false;
  try {
    co_await Store().FetchSignedRevision(hash);
  } catch (const FormatException&) {
    Log::Warning("{}", Errors::Message());
    isRefused = true;
  }
  co_return isRefused ? std::vector<std::string>() : std::vector<std::string>{kCatalogId};
}

Task<> Content::UpdateCatalogs(std::vector<std::string> ids) {
  if (std::ranges::count(ids, kCatalogId) == 0) co_return;
  co_await Store().UpdateCatalog();
  // Whoever holds an older asset keeps it; later loads get the new one, also through a packaged template.
  std::erase_if(s_Decoded, [](const auto& each) {
    const std::vector<CatalogEntry> entries = Store().catalog().Closure({each.first});
    return entries.empty() || std::ranges::any_of(entries, &CatalogEntry::remote);
  });
}

Task<std::int64_t> Content::GetDownloadSizeAsync(std::vector<std::string> keys) {
  Store().RemoveUnusedIfComplete();
  co_return TotalSize(Store().Missing(Store().catalog().Closure(std::move(keys))));
}

ContentHandle<> Content::DownloadDependenciesAsync(const std::vector<std::string>& keys) {
  const std::vector<CatalogEntry> missing = Store().Missing(Store().catalog().Closure(keys));
  const auto counter = std::make_shared<std::atomic<std::int64_t>>(0);
  return {DownloadAndTidy(missing, counter), TotalSize(missing), counter};
}

Task<std::shared_ptr<Asset>> Content::FetchAsync(std::string key) {
  const auto load = std::make_shared<PendingLoad>(key);
  co_await ReadOnWorker(load);
  if (load->mayDownload()) {
    while (co_await IsToBeDownloadedAgain(Store().Download(load->unread(), nullptr))) {
    }
    co_await ReadOnWorker(load);
  }
  co_return load->Decode();
}

std::shared_ptr<Asset> Content::Fetch(const std::string& key) {
  PendingLoad load(key);
  load.Read(Store());
  if (load.mayDownload()) {
    for (const CatalogEntry& entry : Store().Missing(load.unread())) Store().DownloadBlocking(entry);
    load.Read(Store());
  }
  return load.Decode();
}

void Content::AddHold(const std::shared_ptr<Asset>& asset) { s_Held.emplace(asset.get(), asset); }

void Content::Release(const Asset& asset) {
  if (const auto hold = s_Held.find(&asset); hold != s_Held.end()) s_Held.erase(hold);
}

Task<Ref<GameObject>> Content::InstantiateAsync(std::string key, Ref<Transform> parent) {
  const bool hadParent = static_cast<bool>(parent);
  const std::shared_ptr<Asset> asset = co_await FetchAsync(std::move(key));
  co_return hadParent && !parent ? nullptr : InstanceOf(asset, parent);
}

Ref<GameObject> Content::Instantiate(const std::string& key, const Ref<Transform>& parent) {
  return InstanceOf(Fetch(key), parent);
}

ContentHandle<std::shared_ptr<SceneInstance>> Content::LoadSceneAsync(const std::string& key,
                                                                      LoadSceneMode mode) {
  // Without a remote root nothing can be downloaded, and the load names the file that refers to what is
  // missing.
  const ContentHandle<> download =
      DownloadDependenciesAsync(remoteLoadPath ? std::vector{key} : std::vector<std::string>());
  return {FetchScene(key, mode, download.task), download.totalBytes, download.downloadedBytes};
}

Task<std::shared_ptr<SceneInstance>> Content::FetchScene(std::string key, LoadSceneMode mode,
                                                         Task<> download) {
  // What is still missing after a failure is downloaded by the load.
  co_await IsToBeDownloadedAgain(std::move(download));
  const auto scene = std::dynamic_pointer_cast<SceneAsset>(co_await FetchAsync(key));
  if (!scene) throw ArgumentException("There is no scene \"" + key + "\".");
  co_return std::make_shared<SceneInstance>(scene, mode);
}

}  // namespace korvane::platform
