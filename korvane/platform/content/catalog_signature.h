#pragma once

#include <string>

#include "korvane/platform/crypto/signing_key.h"

namespace korvane::platform {

/// The publisher's signature of one catalog for one game, channel and application version: the file
/// catalog.sig beside it on the server. It is JSON, such as
///
///     {"identifier":"com.example.cards","channel":"release","appVersion":"1.0.6","revision":3,
///      "publicKey":"<Base64>","signature":"<Base64>"}
///
/// The signature is Ed25519 over `Message`. `publicKey` says which key made it, and the other fields what it
/// was made for, only so that a refusal can tell a mistake from a change; the program checks with the key
/// that it trusts, and for what it is itself.
struct CatalogSignature {
  static constexpr auto kFileName = "catalog.sig";
  /// The channels of a game's content: what every player gets, and what a developer can choose to get with
  /// the developer setting enableAddressablePreview.
  static constexpr auto kRelease = "release";
  static constexpr auto kPreview = "preview";

  /// What a catalog is signed for, so that it installs nowhere else: another game signed with the same key,
  /// or the release channel of content made for the preview, would otherwise take it.
  struct Scope {
    /// Of the application, such as "com.example.cards".
    std::string identifier;
    /// `kRelease` or `kPreview`.
    std::string channel = kRelease;
    std::string appVersion;
  };

  /// The signed bytes: a fixed first line, then the catalog's hash, the identifier, the channel, the
  /// application version and the revision in decimal, each on a line of its own. No field can hold a line
  /// break, so none can run into the next.
  static std::string Message(std::string_view catalogHash, const Scope& scope, std::int64_t revision);

  /// The text of catalog.sig. Throws `ArgumentException` for a negative revision, another channel, or an
  /// identifier or version that is empty, begins or ends with a space, or has a character that does not
  /// show as itself.
  static std::string Make(const SigningKey& key, std::string_view catalogHash, const Scope& scope,
                          std::int64_t revision);
  /// Throws `FormatException` for anything but a whole catalog.sig.
  static CatalogSignature Parse(std::string_view text);
  /// Whether `text` is a catalog.sig of the first form, which named an application version but no game and
  /// no channel, and so verifies no more.
  static bool IsFirstForm(std::string_view text);

  /// Whether the holder of `publicKey` signed `catalogHash` for `scope` with this revision.
  bool Verifies(ByteSpan publicKey, std::string_view catalogHash, const Scope& scope) const;

  /// What the file says that it is for.
  Scope scope;
  std::int64_t revision = 0;
  /// In Base64.
  std::string publicKey;
  Bytes signature;
};

}  // namespace korvane::platform
