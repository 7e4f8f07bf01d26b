#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "korvane/platform/core/scene.h"
#include "korvane/platform/net/http.h"

namespace korvane::platform {

struct DownloadStatus {
  /// From 0 to 1; 0 when there is nothing to download.
  float share() const {
    return totalBytes > 0 ? static_cast<float>(downloadedBytes) / static_cast<float>(totalBytes) : 0;
  }

  std::int64_t totalBytes = 0;
  std::int64_t downloadedBytes = 0;
};

/// Work of the content system whose download can be watched. Dropping it releases it, and cancels nothing.
template <class T = void>
struct ContentHandle {
  DownloadStatus status() const { return {totalBytes, *downloadedBytes}; }

  Task<T> task;
  std::int64_t totalBytes = 0;
  std::shared_ptr<const std::atomic<std::int64_t>> downloadedBytes;
};

/// A scene that has been loaded, and waits to be opened.
class SceneInstance {
 public:
  SceneInstance(std::shared_ptr<SceneAsset> scene, LoadSceneMode mode)
      : m_Scene(std::move(scene)), m_Mode(mode) {}

  /// Opens it in the next frame. However often this is called, it is opened once.
  Task<> ActivateAsync();

 private:
  std::shared_ptr<SceneAsset> m_Scene;
  LoadSceneMode m_Mode;
  std::optional<Task<>> m_Activation;
};

/// A catalog in use.
struct ResourceLocator {
  std::string id;
  std::vector<std::string> keys;
  bool canUpdateContent = true;
  /// An updated catalog's SHA-256. For the packaged one, `Content::HashText` of its path.
  std::string localHash;
};

/// Everything that a game loads, by key. Packaged content ships with the program; remote content is
/// downloaded into a cache in the persistent-data folder, and changes with the catalog on the server.
///
/// A load fetches what is missing and checks every file against the catalog. An unknown key, or an asset of
/// another kind, gives null; a failed download or a malformed file is an error.
class Content {
 public:
  /// Gives the URL of the remote content root. Unless its host is this machine, it must be https and the
  /// deployment setting `contentPublicKey` must be set.
  static inline std::function<std::string()> remoteLoadPath;
  /// Gives the channel of that root, "release" or "preview", which its catalog must be signed for. Unset, it
  /// is "release". Each channel keeps its own installed catalog, and so its own revision: after a change of
  /// channel, the content is that channel's installed catalog, or the packaged one.
  static inline std::function<std::string()> remoteChannel;
  /// Sees each request before it is sent, and may change it.
  static inline std::function<void(HttpRequest&)> webRequestOverride;
  /// Asked when a load cannot download a file that it needs, such as a cached one that was damaged, with
  /// the download's `IOException` or `TimeoutException`: the load downloads again once the task ends, and
  /// fails with the task's error. Unset, the load fails with the download's. A blocking load never asks.
  static inline std::function<Task<>(std::exception_ptr error)> downloadFailed;

  /// The folder of the packaged content: "content" beside the program, unless it is set before first use.
  static std::filesystem::path runtimePath();
  static void setRuntimePath(std::filesystem::path folder);

  /// Reads the installed catalog. Everything else does so too, when it has to.
  static Task<> InitializeAsync();
  static std::vector<ResourceLocator> resourceLocators();
  /// The keys of the scenes in the installed catalog, in order.
  static std::vector<std::string> sceneKeys();
  /// 128 bits, as 32 hexadecimal digits.
  static std::string HashText(std::string_view text);

  /// The ids of the catalogs that the server has another version of, which this program may take. With the
  /// setting `contentPublicKey`, one that is not signed by that key for this game, channel and application
  /// version, or is of an older revision than the installed one, or of the same, is not among them, and a
  /// warning says why.
  static Task<std::vector<std::string>> CheckForCatalogUpdates();
  /// A catalog that is refused as above, is malformed, is not true to its hash, or needs packaged content
  /// that this program does not have, is an error and changes nothing.
  static Task<> UpdateCatalogs(std::vector<std::string> ids);
  /// The bytes that these keys, and all that they refer to, still need.
  static Task<std::int64_t> GetDownloadSizeAsync(std::vector<std::string> keys);
  /// Files that have arrived stay, also when others fail.
  static ContentHandle<> DownloadDependenciesAsync(const std::vector<std::string>& keys);

  /// Each load keeps the asset in memory until a `Release`, whether or not anyone else holds it.
  template <class T>
  static Task<std::shared_ptr<T>> LoadAsync(std::string key) {
    co_return Hold<T>(co_await FetchAsync(std::move(key)));
  }
  /// Holds up the frame, also for a download.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& key) {
    return Hold<T>(Fetch(key));
  }
  static void Release(const Asset& asset);

  /// An instance keeps its template loaded for as long as it exists. Null, too, when `parent` is destroyed
  /// during the load.
  static Task<Ref<GameObject>> InstantiateAsync(std::string key, Ref<Transform> parent = nullptr);
  static Ref<GameObject> Instantiate(const std::string& key, const Ref<Transform>& parent = nullptr);
  static void ReleaseInstance(GameObject& instance) { instance.Destroy(); }

  /// Fails with `ArgumentException` when there is no such scene.
  static ContentHandle<std::shared_ptr<SceneInstance>> LoadSceneAsync(const std::string& key,
                                                                      LoadSceneMode mode);

 private:
  static Task<std::shared_ptr<Asset>> FetchAsync(std::string key);
  static std::shared_ptr<Asset> Fetch(const std::string& key);
  static Task<std::shared_ptr<SceneInstance>> FetchScene(std::string key, LoadSceneMode mode,
                                                         Task<> download);
  static void AddHold(const std::shared_ptr<Asset>& asset);

  template <class T>
  static std::shared_ptr<T> Hold(const std::shared_ptr<Asset>& asset) {
    const auto match = std::dynamic_pointer_cast<T>(asset);
    if (match) AddHold(asset);
    return match;
  }
};

}  // namespace korvane::platform
