/*
 * Makes, reads and checks the signature file of a catalog. Make and Verifies both take the signed
 * bytes from Message, so signer and checker agree on them byte for byte. Parse checks only the
 * form of the file; whether the signature holds is known after Verifies, which needs the key, hash
 * and scope from its caller.
 */
#include "korvane/platform/content/catalog_signature.h"

#include <fmt/core.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "korvane/platform/content/quote.h"
#include "korvane/platform/core/data_node.h"
#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/errors.h"

namespace korvane::platform {
namespace {

/// Raised with each change of what is signed, so that no signature of one form verifies as another.
constexpr auto kFirstLine = "korvane catalog signature 2";

/// Such a name reads the same to everyone who sees it, and so is what it seems in a refusal too.
void RequireName(std::string_view what, std::string_view name) {
  // Gives the reason for a refusal, or an empty view for a good name. The test for emptiness comes
  // first because front and back need at least one character.
  const auto problem = [&]() -> std::string_view {
    if (name.empty()) return "is empty";
    if (!IsShownAsItIs(name)) return "has a control or format character, or is no UTF-8";
    if (name.front() == ' ' || name.back() == ' ') return "begins or ends with a space";
    return {};
  }();
  if (!problem.empty())
    throw ArgumentException(fmt::format("The {} {} to sign for {}.", what, QuoteForLog(name), problem));
}

}  // namespace

std::string CatalogSignature::Message(std::string_view catalogHash, const Scope& scope,
                                      std::int64_t revision) {
  // Changing the order, the line breaks or the number format here makes existing signatures fail
  // to verify.
  return fmt::format("{}\n{}\n{}\n{}\n{}\n{}\n", kFirstLine, catalogHash, scope.identifier, scope.channel,
                     scope.appVersion, revision);
}

std::string CatalogSignature::Make(const SigningKey& key, std::string_view catalogHash, const Scope& scope,
                                   std::int64_t revision) {
  RequireName("identifier", scope.identifier);
  if (scope.channel != kRelease && scope.channel != kPreview) {
    throw ArgumentException(fmt::format("The channel {} to sign for is neither {} nor {}.",
                                        QuoteForLog(scope.channel), kRelease, kPreview));
  }
  RequireName("application version", scope.appVersion);
  // Parse accepts no negative revision, so a file signed with one could not be read back.
  if (revision < 0) throw ArgumentException("A revision is a whole number, 0 or more.");
  // The ordered type writes the fields in the order given here, where the plain one would sort
  // them by name. The public key is not among the signed bytes.
  const nlohmann::ordered_json file = {
      {"identifier", scope.identifier},
      {"channel", scope.channel},
      {"appVersion", scope.appVersion},
      {"revision", revision},
      {"publicKey", Encoding::ToBase64(key.publicKey())},
      {"signature", Encoding::ToBase64(key.Sign(AsBytes(Message(catalogHash, scope, revision))))},
  };
  return file.dump() + "\n";
}

CatalogSignature CatalogSignature::Parse(std::string_view text) {
  const DataFile file(text, {kFileName});
  const DataNode root = file.root();
  CatalogSignature signature{
      .scope = {.identifier = root.Require("identifier").AsString(),
                .channel = root.Require("channel").AsString(),
                .appVersion = root.Require("appVersion").AsString()},
      .revision = root.Require("revision").AsInteger(0, std::numeric_limits<std::int64_t>::max()),
      .publicKey = root.Require("publicKey").AsString(),
      .signature = Encoding::FromBase64(root.Require("signature").AsString()),
  };
  // Measured after decoding: an Ed25519 signature has 64 bytes, which are 88 characters in Base64.
  if (signature.signature.size() != SigningKey::kSignatureSize)
    root.Require("signature").Fail("expected an Ed25519 signature");
  return signature;
}

bool CatalogSignature::IsFirstForm(std::string_view text) {
  try {
    const DataFile file(text, {kFileName});
    const DataNode root = file.root();
    // Both newer fields must be absent. A file with just one of them is a damaged newer file, not
    // one of the first form.
    return root.Find("appVersion") && !root.Find("identifier") && !root.Find("channel");
  } catch (const FormatException&) {
    return false;
  }
}

bool CatalogSignature::Verifies(ByteSpan publicKey, std::string_view catalogHash, const Scope& scope) const {
  // The scope is the caller's, which hides the member read from the file, but the revision is the
  // file's own. A file whose revision was edited from 3 to 4 thus yields another message, and its
  // signature no longer matches.
  return VerifySignature(publicKey, AsBytes(Message(catalogHash, scope, revision)), signature);
}

}  // namespace korvane::platform
