#pragma once

#include <string>

#include "korvane/platform/net/http.h"

namespace korvane {

/// Where the remote content lives, and how requests for it are signed.
class AddressablesDefine {
 public:
  static constexpr auto PLATFORM = "android";

  /// The start's first step, before anything is loaded: tells the content system the channel, from the
  /// developer settings, so that the start scene comes from that channel's catalog and a session has one
  /// store.
  static void SetContentChannel();

  /// The start-up hook: gives the content system its remote root and that root's channel, and has every
  /// request of it signed.
  static void SetAddressableInternalIdTransformFunc();

  /// Appends "?sign=" with the MD5 of the signing key, the URL's path and the network clock's time stamp, and
  /// "&t=" with that stamp. It leaves a URL alone that is local, is signed already or has no path.
  static void OverrideDefaultWebRequest(HttpRequest& webRequest);

  /// Such as "https://cdn.example.com/release/android/1.0.6". It is fixed at its first read.
  static const std::string& RemoteLoadPath();

  /// The local hash of the catalog that came with the program.
  static const std::string& fullPackageHash();

  /// Which catalog is installed: "FP" for the packaged one, otherwise its hash, cut to `length` when that is
  /// above 0. Empty when it cannot be told.
  static std::string GetLocalCatalogHash(int length = -1);
};

}  // namespace korvane
