#pragma once

#include <filesystem>
#include <string>

#include "korvane/platform/core/delegate.h"

namespace korvane {

/// Folders. What the system refuses is an `IOException`.
class FileUtils {
 public:
  using FileAction = Action<const std::filesystem::path&>;

  /// Creates the folder, with its parents, when it is not there.
  static void CheckDirectory(const std::filesystem::path& path);

  /// Visits every file in and below the folder.
  static void TraversalDirectory(const std::filesystem::path& directory, const FileAction& fileAction);

  /// Visits the files that match a pattern with "*" and "?", by name, and then the sub-folders. "*.*" matches
  /// a name without a dot too. A missing folder has no files, and links to folders are not followed.
  static void TraversalDirectory(const std::filesystem::path& directory, const std::string& fileSearchPattern,
                                 const FileAction& fileAction, bool traversalSubDir = true);
};

}  // namespace korvane
