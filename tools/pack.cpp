// korvane-pack SOURCE OUT: packs a game's content. See docs/content.md.

#include <fmt/core.h>

#include <cstdlib>

#include "korvane/platform/content/packer.h"
#include "korvane/platform/core/errors.h"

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
    return EXIT_SUCCESS;
  } catch (...) {
    fmt::print(stderr, "korvane-pack: {}\n", korvane::Errors::Message());
    return EXIT_FAILURE;
  }
}
