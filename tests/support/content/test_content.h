#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "korvane/platform/content/content.h"
#include "korvane/platform/content/packer.h"

namespace korvane::test {

/// Files by their paths, such as "packaged/Card.prefab", with their content.
using ContentFiles = std::map<std::string, std::string>;

/// Adds the files to `folder`/source, or replaces them there, and packs that into `folder`/packed, which it
/// gives.
std::filesystem::path PackContent(const std::filesystem::path& folder, const ContentFiles& files,
                                  const PackOptions& options = {});

/// Makes these files, named such as "Card.prefab", and all that is below `sourceFolders`, the packaged
/// content.
void UseContent(const std::filesystem::path& folder, const ContentFiles& files,
                const std::vector<std::filesystem::path>& sourceFolders = {});

}  // namespace korvane::test
