#include "tools/pack_tool.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>

#include "korvane/platform/content/catalog.h"
#include "korvane/platform/content/packer.h"
#include "korvane/platform/content/quote.h"
#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/errors.h"
#include "korvane/platform/core/files.h"
#include "korvane/shell/startup/game.h"

namespace {

using namespace korvane;

/// The game loads translations by these keys only: the packaged texts of its start and the downloaded ones.
/// A `.terms` file by any other name packs without complaint and is never read, which is easy to miss.
void WarnOfUnusedTerms(const std::string& program, const std::filesystem::path& out) {
  const Catalog catalog = Catalog::Parse(Files::ReadText(out / "packaged" / Catalog::kFileName));
  for (const std::string& key : catalog.keys()) {
    if (catalog.Find(key)->extension != ".terms" || key == "Localization" || key == "StartUpTexts") continue;
    fmt::print(stderr,
               "{}: warning: {}.terms is never loaded. Translations go into Localization.terms, or "
               "StartUpTexts.terms for what shows before the first download.\n",
               program, key);
  }
}

/// Only its owner may read it, and an existing file, which may be the only copy of an older key, stays.
void WriteNewKey(const std::string& file) {
  const SigningKey key = SigningKey::Generate();
  const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    throw IOException(errno == EEXIST ? file + " is there already, and is never overwritten."
                                      : fmt::format("{} cannot be created: {}.", file, std::strerror(errno)));
  }
  const std::string pem = key.ToPem();
  const bool isWritten = write(descriptor, pem.data(), pem.size()) == std::ssize(pem);
  if (close(descriptor) != 0 || !isWritten) {
    unlink(file.c_str());
    throw IOException(file + " cannot be written.");
  }
  fmt::print(
      "Wrote a new signing key to {}. Keep it secret and safe, and out of the repository: without it, no\n"
      "update can be published for the programs that trust it.\n"
      "Its public key, for the deployment setting contentPublicKey:\n"
      "{}\n",
      file, Encoding::ToBase64(key.publicKey()));
}

SigningKey ReadKey(const std::string& program, const std::string& file) {
  const std::string text = Files::ReadText(file);
  try {
    return SigningKey::FromPem(text);
  } catch (const ArgumentException&) {
    throw ArgumentException(
        fmt::format("{} is protected by a passphrase, which {} does not take. Sign with a key that has none, "
                    "in a file that only you can read, as --new-key writes it.",
                    file, program));
  } catch (const FormatException&) {
    // Such as a key for ssh, which is easily taken for one to sign with.
    const std::string_view kind = text.find("-----BEGIN OPENSSH PRIVATE KEY-----") != std::string::npos
                                      ? "is an OpenSSH key, and "
                                      : "";
    throw FormatException(
        fmt::format("{} {}holds no Ed25519 private key in PEM. {} --new-key FILE makes a key to sign with.",
                    file, kind, program));
  }
}

/// Decimal digits alone, and no more than fit: "0x10", "" and a number too large to hold are mistakes.
std::int64_t ReadRevision(const std::string& text) {
  std::int64_t revision = -1;
  const char* end = text.data() + text.size();
  const bool isDigits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  const auto [stop, error] = std::from_chars(text.data(), end, revision);
  if (isDigits && stop == end && error == std::errc()) return revision;
  throw ArgumentException(fmt::format("--revision takes a whole number from 0 to {}, not {}.",
                                      std::numeric_limits<std::int64_t>::max(), QuoteForLog(text)));
}

/// "PATH=ORIGINAL": SOURCE's PATH is a copy of ORIGINAL.
std::pair<std::filesystem::path, std::filesystem::path> ReadOrigin(const std::string& text) {
  const std::size_t equals = text.find('=');
  if (equals == 0 || equals == std::string::npos || equals + 1 == text.size())
    throw ArgumentException(fmt::format("--origin takes PATH=ORIGINAL, not {}.", QuoteForLog(text)));
  return {text.substr(0, equals), text.substr(equals + 1)};
}

}  // namespace

namespace korvane {

int PackTool(int argc, char** argv, const std::function<void()>& registerComponents) {
  // A game's own packer has a name of its own.
  const std::string program =
      argc > 0 && argv[0][0] != '\0' ? std::filesystem::path(argv[0]).filename().string() : "korvane-pack";
  CLI::App app(
      "Packs SOURCE/packaged and SOURCE/remote into OUT/packaged, to ship, and OUT/remote, to serve.\n"
      "With --new-key, makes a key to sign what is served with instead, and with --public-key prints its\n"
      "public key.",
      program);
  std::string source, out, newKey, publicKeyOf, signingKey, revision;
  std::vector<std::string> origins;
  PackOptions options;
  app.add_option("SOURCE", source, "The folder of the content")->type_name("");
  app.add_option("OUT", out, "Where to write it")->type_name("");
  const auto* makesKey =
      app.add_option("--new-key", newKey, "Write a new private signing key here, and print its public key")
          ->type_name("FILE")
          ->excludes(app.get_option("SOURCE"));
  const auto* showsKey =
      app.add_option("--public-key", publicKeyOf, "Print the public key of this private signing key")
          ->type_name("FILE")
          ->excludes(app.get_option("SOURCE"))
          ->excludes(app.get_option("--new-key"));
  const auto* signs = app.add_option("--signing-key", signingKey, "Sign the catalog with this private key")
                          ->type_name("FILE");
  app.add_option("--identifier", options.scope.identifier, "The application identifier that it is for")
      ->type_name("ID")
      ->needs(app.get_option("--signing-key"));
  app.add_option("--channel", options.scope.channel, "The channel that it is for (release)")
      ->type_name("release|preview")
      ->check(CLI::IsMember({CatalogSignature::kRelease, CatalogSignature::kPreview}))
      ->needs(app.get_option("--signing-key"));
  app.add_option("--app-version", options.scope.appVersion, "The application version that it is for")
      ->type_name("V")
      ->needs(app.get_option("--signing-key"));
  const auto* revises =
      app.add_option("--revision", revision,
                     "The catalog's revision, raised with each update (picked when not given)")
          ->type_name("N");
  app.add_option("--origin", origins, "SOURCE's PATH is a copy of ORIGINAL, which errors name instead")
      ->type_name("PATH=ORIGINAL");
  app.get_option("--signing-key")
      ->needs(app.get_option("--identifier"))
      ->needs(app.get_option("--app-version"));

  try {
    app.parse(argc, argv);
    if (!makesKey->empty()) {
      WriteNewKey(newKey);
      return EXIT_SUCCESS;
    }
    if (!showsKey->empty()) {
      fmt::print("{}\n", Encoding::ToBase64(ReadKey(program, publicKeyOf).publicKey()));
      return EXIT_SUCCESS;
    }
    if (source.empty() || out.empty()) throw CLI::RequiredError("SOURCE and OUT");
    if (!revises->empty()) options.revision = ReadRevision(revision);
    for (const std::string& origin : origins) options.origins.insert(ReadOrigin(origin));
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (...) {
    fmt::print(stderr, "{}: {}\n", program, Errors::Message());
    return EXIT_FAILURE;
  }

  try {
    if (!signs->empty()) {
      options.signingKey = ReadKey(program, signingKey);
      options.signingKeyFile = signingKey;
    }
    // Scenes and templates are read through the descriptions of the components, as the game reads them.
    // Nothing wakes, so no window or script is needed.
    RegisterComponents();
    if (registerComponents) registerComponents();
    options.checksSceneData = true;
    Packer::Pack(source, out, options);
    WarnOfUnusedTerms(program, out);
    return EXIT_SUCCESS;
  } catch (...) {
    fmt::print(stderr, "{}: {}\n", program, Errors::Message());
    return EXIT_FAILURE;
  }
}

}  // namespace korvane
