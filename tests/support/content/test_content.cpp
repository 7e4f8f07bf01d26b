#include "tests/support/content/test_content.h"

#include "korvane/platform/core/files.h"

namespace korvane::test {

namespace fs = std::filesystem;

fs::path PackContent(const fs::path& folder, const ContentFiles& files, const PackOptions& options) {
  for (const auto& [name, content] : files) {
    Files::CreateFolder((folder / "source" / name).parent_path());
    Files::Write(folder / "source" / name, content);
  }
  Packer::Pack(folder / "source", folder / "packed", options);
  return folder / "packed";
}

void UseContent(const fs::path& folder, const ContentFiles& files,
                const std::vector<fs::path>& sourceFolders) {
  Files::CreateFolder(folder / "source/packaged");
  for (const fs::path& source : sourceFolders) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
      if (entry.is_directory()) continue;
      const fs::path link = folder / "source/packaged" / entry.path().lexically_relative(source);
      Files::CreateFolder(link.parent_path());
      fs::create_symlink(entry.path(), link);
    }
  }
  ContentFiles packaged;
  for (const auto& [name, content] : files) packaged["packaged/" + name] = content;
  Content::setRuntimePath(PackContent(folder, packaged) / "packaged");
}

}  // namespace korvane::test
