#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "korvane/platform/async/tasks.h"
#include "korvane/platform/content/content.h"
#include "korvane/platform/render/sprite.h"

namespace korvane {

/// Assets of one kind by content key, each loaded once and kept until `Release`. Hold it by `shared_ptr`.
template <class TAsset>
class AddressableCache : public std::enable_shared_from_this<AddressableCache<TAsset>> {
 public:
  /// Null for an empty or unknown key. Callers that come during a load share it; when it fails, only the
  /// first gets the error, and they get null.
  Task<std::shared_ptr<TAsset>> LoadAsync(std::string key) {
    if (key.empty() || m_Cache.contains(key)) co_return Load(key);

    const auto self = this->shared_from_this();
    if (!m_LoadingKeys.insert(key).second) {
      co_await Tasks::WaitUntil([self, key] { return !self->m_LoadingKeys.contains(key); });
      co_return Load(key);
    }

    const Task<std::shared_ptr<TAsset>> load = Content::LoadAsync<TAsset>(key);
    co_await Tasks::WhenAny(load);
    m_LoadingKeys.erase(key);
    if (load.result()) m_Cache[key] = load.result();
    co_return load.result();
  }

  /// What is cached, or null. It never loads.
  std::shared_ptr<TAsset> Load(const std::string& key) const {
    const auto found = m_Cache.find(key);
    return found == m_Cache.end() ? nullptr : found->second;
  }

  /// A load that is under way still caches its asset when it ends.
  void Release() {
    for (const auto& [key, asset] : m_Cache) Content::Release(*asset);
    m_Cache.clear();
  }

 private:
  std::map<std::string, std::shared_ptr<TAsset>> m_Cache;
  std::set<std::string> m_LoadingKeys;
};

class SpriteCache : public AddressableCache<Sprite> {
 public:
  static const std::shared_ptr<SpriteCache>& main() {
    static const auto s_Main = std::make_shared<SpriteCache>();
    return s_Main;
  }
};

}  // namespace korvane
