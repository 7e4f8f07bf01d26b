#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "korvane/platform/crypto/signing_key.h"

namespace korvane::platform {

struct PackOptions {
  /// Of the catalog, to be raised with each update that is published.
  std::int64_t revision = 0;
  /// With it, what is served also has catalog.sig, for the application version `appVersion`.
  std::optional<SigningKey> signingKey;
  std::string appVersion;
  /// The file that `signingKey` was read from, if it was. It is never packed, by whatever path it is found.
  std::filesystem::path signingKeyFile;
};

/// Turns a game's content into what is shipped and what is served. The same input gives the same bytes.
class Packer {
 public:
  /// Reads everything below `source`/packaged and `source`/remote but names that begin with a dot, through
  /// linked folders too, and writes the folders of the same names in `out`. Throws `FormatException`, naming
  /// the files, for a duplicate key, a dangling reference, a loop of references, a link that leads nowhere or
  /// back to a folder above it, or a private key among them (`signingKeyFile`, or any file with a PEM private
  /// key: everything packed is shipped or served), and `ArgumentException` for options that cannot be signed;
  /// nothing has been written then.
  static void Pack(const std::filesystem::path& source, const std::filesystem::path& out,
                   const PackOptions& options = {});
};

}  // namespace korvane::platform
