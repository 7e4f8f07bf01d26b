// korvane-pack SOURCE OUT: packs a game's content. See docs/content.md.

#include <fmt/core.h>

#include <cstdlib>
#include <filesystem>

#include "korvane/platform/content/catalog.h"
#include "korvane/platform/content/packer.h"
#include "korvane/platform/core/errors.h"
#include "korvane/platform/core/files.h"

namespace {

/// The game loads translations by these keys only: the packaged texts of its start and the downloaded ones.
/// A `.terms` file by any other name packs without complaint and is never read, which is easy to miss.
void WarnOfUnusedTerms(const std::filesystem::path& out) {
  using korvane::Catalog;
  const Catalog catalog = Catalog::Parse(korvane::Files::ReadText(out / "packaged" / Catalog::kFileName));
  for (const std::string& key : catalog.keys()) {
    if (catalog.Find(key)->extension != ".terms" || key == "Localization" || key == "StartUpTexts") continue;
    fmt::print(stderr,
               "korvane-pack: warning: {}.terms is never loaded. Translations go into Localization.terms, "
               "or StartUpTexts.terms for what shows before the first download.\n",
               key);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    const bool wantsHelp = argc == 2 && std::string_view(argv[1]) == "--help";
    fmt::print(
        wantsHelp ? stdout : stderr,
        "Usage: korvane-pack SOURCE OUT\n"
        "Packs SOURCE/packaged and SOURCE/remote into OUT/packaged, to ship, and OUT/remote, to serve.\n");
    return wantsHelp ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  try {
    korvane::Packer::Pack(argv[1], argv[2]);
    WarnOfUnusedTerms(argv[2]);
    return EXIT_SUCCESS;
  } catch (...) {
    fmt::print(stderr, "korvane-pack: {}\n", korvane::Errors::Message());
    return EXIT_FAILURE;
  }
}
