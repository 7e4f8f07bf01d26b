#include "korvane/platform/content/catalog_signature.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "korvane/platform/core/data_node.h"
#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/errors.h"

namespace korvane::platform {
namespace {

constexpr auto kFirstLine = "korvane catalog signature 1";

void RequireVersion(std::string_view version) {
  const bool hasControl =
      std::ranges::any_of(version, [](char each) { return static_cast<unsigned char>(each) < ' '; });
  if (version.empty() || hasControl)
    throw ArgumentException(fmt::format("\"{}\" is no application version to sign for.", version));
}

}  // namespace

std::string CatalogSignature::Message(std::string_view catalogHash, std::string_view appVersion,
                                      std::int64_t revision) {
  return fmt::format("{}\n{}\n{}\n{}\n", kFirstLine, catalogHash, appVersion, revision);
}

std::string CatalogSignature::Make(const SigningKey& key, std::string_view catalogHash,
                                   std::string_view appVersion, std::int64_t revision) {
  RequireVersion(appVersion);
  if (revision < 0) throw ArgumentException("A revision is a whole number, 0 or more.");
  const nlohmann::ordered_json file = {
      {"appVersion", appVersion},
      {"revision", revision},
      {"publicKey", Encoding::ToBase64(key.publicKey())},
      {"signature", Encoding::ToBase64(key.Sign(AsBytes(Message(catalogHash, appVersion, revision))))},
  };
  return file.dump() + "\n";
}

CatalogSignature CatalogSignature::Parse(std::string_view text) {
  const DataFile file(text, {kFileName});
  const DataNode root = file.root();
  CatalogSignature signature{
      .appVersion = root.Require("appVersion").AsString(),
      .revision = root.Require("revision").AsInteger(0, std::numeric_limits<std::int64_t>::max()),
      .publicKey = root.Require("publicKey").AsString(),
      .signature = Encoding::FromBase64(root.Require("signature").AsString()),
  };
  if (signature.signature.size() != SigningKey::kSignatureSize)
    root.Require("signature").Fail("expected an Ed25519 signature");
  return signature;
}

bool CatalogSignature::Verifies(ByteSpan publicKey, std::string_view catalogHash,
                                std::string_view appVersion) const {
  return VerifySignature(publicKey, AsBytes(Message(catalogHash, appVersion, revision)), signature);
}

}  // namespace korvane::platform
