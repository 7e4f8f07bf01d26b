#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "korvane/platform/content/catalog_signature.h"

namespace korvane::platform {

struct PackOptions {
  /// Of the catalog, to be raised with each update that is published. Unless it is given, the packer picks
  /// it: that of the catalog in `out` when the content has not changed since, so that the same bytes are
  /// written again, and otherwise the seconds since the epoch, or one more than the revision in `out` when
  /// that is more. So every build of changed content has a higher revision than every build before it, from
  /// any folder on any machine whose clock is right.
  std::optional<std::int64_t> revision;
  /// With it, what is served also has catalog.sig, for the game, channel and application version of
  /// `scope`.
  std::optional<SigningKey> signingKey;
  CatalogSignature::Scope scope;
  /// The file that `signingKey` was read from, if it was. It is never packed, by whatever path it is found.
  std::filesystem::path signingKeyFile;
  /// When the source is a copy made to be packed, what it was copied from, so that errors name the files to
  /// edit: a path below the source, such as "." for all of it or "remote/Korvane.HotUpdate.dll", to the
  /// folder or file that it is a copy of. The longest path that holds a file names it.
  std::map<std::filesystem::path, std::filesystem::path> origins;
  /// Whether each scene and template is read as the game loads it, through the descriptions of the components
  /// that are registered in this process, so that what the game would refuse is refused. A component that is
  /// not registered is unknown, so all that the game registers must be, first.
  bool checksSceneData = false;
};

/// Turns a game's content into what is shipped and what is served. The same input gives the same bytes.
class Packer {
 public:
  /// Reads everything below `source`/packaged and `source`/remote but names that begin with a dot, through
  /// linked folders too, and writes the folders of the same names in `out`. Throws `FormatException`, naming
  /// the files, for a duplicate key, a dangling reference, a loop of references, a link that leads nowhere or
  /// back to itself or to a folder above it, a private key among them (`signingKeyFile`, or any file with a
  /// PEM private key: everything packed is shipped or served), or, with `checksSceneData`, a scene or
  /// template that the game would refuse (with the game's message, which names the object's path and the
  /// field), and `ArgumentException` for options that cannot be signed, or for a revision below that in
  /// `out`, or equal to it for other content (players who have that catalog would refuse this one); nothing
  /// has been written then. One that fails as it writes, with an `IOException` that names the file, leaves
  /// each file of `out` as it was.
  static void Pack(const std::filesystem::path& source, const std::filesystem::path& out,
                   const PackOptions& options = {});
};

}  // namespace korvane::platform
