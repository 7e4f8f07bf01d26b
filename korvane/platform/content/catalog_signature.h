#pragma once

#include <string>

#include "korvane/platform/crypto/signing_key.h"

namespace korvane::platform {

/// The publisher's signature of one catalog for one application version: the file catalog.sig beside it on
/// the server. It is JSON, such as
///
///     {"appVersion":"1.0.6","revision":3,"publicKey":"<Base64>","signature":"<Base64>"}
///
/// The signature is Ed25519 over `Message`. `publicKey` says which key made it, only so that a refusal can
/// tell another key from a changed signature; the program checks with the key that it trusts.
struct CatalogSignature {
  static constexpr auto kFileName = "catalog.sig";

  /// The signed bytes: a fixed first line, then the catalog's hash, the application version and the
  /// revision in decimal, each on a line of its own. No field can hold a line break, so none can run into
  /// the next.
  static std::string Message(std::string_view catalogHash, std::string_view appVersion,
                             std::int64_t revision);

  /// The text of catalog.sig. Throws `ArgumentException` for an empty version, or one with a control
  /// character, or a negative revision.
  static std::string Make(const SigningKey& key, std::string_view catalogHash, std::string_view appVersion,
                          std::int64_t revision);
  /// Throws `FormatException` for anything but a whole catalog.sig.
  static CatalogSignature Parse(std::string_view text);

  /// Whether the holder of `publicKey` signed `catalogHash` for `appVersion` with this revision.
  bool Verifies(ByteSpan publicKey, std::string_view catalogHash, std::string_view appVersion) const;

  std::string appVersion;
  std::int64_t revision = 0;
  /// In Base64.
  std::string publicKey;
  Bytes signature;
};

}  // namespace korvane::platform
