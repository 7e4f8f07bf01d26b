/*
 * Creates folders and walks folder trees, running an action on the matching files. A folder's own
 * files come before those of its sub-folders, which are walked by recursion.
 */
#include "korvane/util/file_utils.h"

#include <fnmatch.h>

#include <set>

#include "korvane/platform/core/files.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

constexpr auto kEveryFile = "*.*";

}  // namespace

void FileUtils::CheckDirectory(const fs::path& path) { Files::CreateFolder(path); }

void FileUtils::TraversalDirectory(const fs::path& directory, const FileAction& fileAction) {
  TraversalDirectory(directory, kEveryFile, fileAction);
}

void FileUtils::TraversalDirectory(const fs::path& directory, const std::string& fileSearchPattern,
                                   const FileAction& fileAction, bool traversalSubDir) {
  // Listed first, so that the action may add and remove files.
  std::set<fs::path> folders;
  // Sorted, because a directory iterator gives its entries in no particular order.
  std::set<fs::path> files;
  // Covers the listing alone, so an exception from the action reaches the caller unchanged.
  try {
    if (!fs::is_directory(directory)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
      if (entry.is_directory()) {
        // A link to a folder lands in neither set, which keeps a link to a parent from causing
        // endless recursion.
        if (!entry.is_symlink()) folders.insert(entry);
      } else if (fileSearchPattern == kEveryFile ||
                 fnmatch(fileSearchPattern.c_str(), entry.path().filename().c_str(), FNM_NOESCAPE) == 0) {
        files.insert(entry);
      }
    }
  } catch (const fs::filesystem_error& error) {
    throw IOException(error.what());
  }

  for (const fs::path& file : files) fileAction(file);
  if (!traversalSubDir) return;
  for (const fs::path& folder : folders) TraversalDirectory(folder, fileSearchPattern, fileAction);
}

}  // namespace korvane
