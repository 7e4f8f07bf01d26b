/*
 * Tells the content system where remote content lies, signs its requests and names the installed
 * catalog. The two set-up methods hand functions to Content rather than finished values. The
 * channel, the remote root and the packaged hash are each worked out once and kept in a
 * function-local static, so later changes to the settings have no effect on them.
 */
#include "korvane/shell/content/addressables_define.h"

#include <algorithm>

#include "korvane/online/services/network_date_time_offset.h"
#include "korvane/platform/content/catalog_signature.h"
#include "korvane/platform/content/content.h"
#include "korvane/platform/core/application.h"
#include "korvane/platform/core/log.h"
#include "korvane/shell/environment/developer_config_manager.h"
#include "korvane/util/hash_utils.h"

namespace korvane {
namespace {

/// The folder below the content base URL, and what its catalog must be signed for, fixed at the first read
/// as the remote root is.
const std::string& Channel() {
  // A missing or unreadable setting counts as false and so selects the release channel.
  static const std::string s_Channel = DeveloperConfigManager::GetValue<bool>("enableAddressablePreview")
                                           ? CatalogSignature::kPreview
                                           : CatalogSignature::kRelease;
  return s_Channel;
}

}  // namespace

void AddressablesDefine::SetContentChannel() {
  // Only the function is stored here, but the comparison below already fixes the channel for the
  // whole run.
  Content::remoteChannel = Channel;
  // Both channels may well have the same content, and so the same hash: only this line tells them apart.
  if (Channel() != CatalogSignature::kRelease)
    Log::Info("The content comes from the {} channel, as developer.json's enableAddressablePreview asks.",
              Channel());
}

void AddressablesDefine::SetAddressableInternalIdTransformFunc() {
  Content::remoteLoadPath = RemoteLoadPath;
  Content::remoteChannel = Channel;
  Content::webRequestOverride = OverrideDefaultWebRequest;
}

void AddressablesDefine::OverrideDefaultWebRequest(HttpRequest& webRequest) {
  std::string url = webRequest.url;
  if (!url.starts_with("http") || url.find("?sign") != std::string::npos) return;
  // This comes before the path is cut out, so that the signature covers the same text that is
  // sent.
  std::ranges::replace(url, '\\', '/');

  const std::size_t scheme = url.find("://");
  // The search starts behind the scheme: with https the mark is at 5 and the search begins at 8,
  // past both slashes. Without a mark, npos is passed on to the check below.
  const std::size_t path = scheme == std::string::npos ? scheme : url.find('/', scheme + 3);
  if (path == std::string::npos) return;

  // Read once, because the hash and the query must carry the same stamp.
  const std::int64_t t = NetworkDateTimeOffset::timestamp();
  const std::string& key = Application::deployment().contentSigningKey;
  const std::string sign = HashUtils::ComputeStringHash(fmt::format("{}{}{}", key, url.substr(path), t));
  webRequest.url = fmt::format("{}?sign={}&t={}", url, sign, t);
}

const std::string& AddressablesDefine::RemoteLoadPath() {
  static const std::string s_RemoteLoadPath = [] {
    const std::string& base = Application::deployment().contentBaseUrl;
    // A throw here leaves the static uninitialised, so the next call tries again.
    if (base.empty()) throw InvalidOperationException("The setting contentBaseUrl is missing.");
    return fmt::format("{}{}{}/{}/{}", base, base.ends_with('/') ? "" : "/", Channel(), PLATFORM,
                       Application::version());
  }();
  return s_RemoteLoadPath;
}

const std::string& AddressablesDefine::fullPackageHash() {
  static const std::string s_FullPackageHash =
      Content::HashText(Content::runtimePath().string() + "/catalog.json");
  return s_FullPackageHash;
}

std::string AddressablesDefine::GetLocalCatalogHash(int length) {
  try {
    for (const ResourceLocator& locator : Content::resourceLocators()) {
      // The first locator that can be updated decides the answer.
      if (!locator.canUpdateContent) continue;
      if (locator.localHash == fullPackageHash()) return "FP";
      // With a length of 8 this gives the first eight characters; substr returns a shorter hash
      // whole.
      return length > 0 ? locator.localHash.substr(0, length) : locator.localHash;
    }
  } catch (...) {
    Log::Warning("获取本地资源版本哈希值错误：{}", Errors::FullText());
  }
  return "";
}

}  // namespace korvane
