/*
 * Hashes a text or a file and returns the digest in hexadecimal.
 */
#include "korvane/util/hash_utils.h"

#include "korvane/platform/core/encoding.h"

namespace korvane {

std::string HashUtils::ComputeStringHash(std::string_view source, HashType hashType, bool uppercase) {
  return Encoding::ToHex(Digest::Of(hashType, AsBytes(source)), uppercase);
}

std::optional<std::string> HashUtils::ComputeFileHash(const std::filesystem::path& filePath,
                                                      HashType hashType, bool uppercase) {
  // This overload reports errors through the code and does not throw, so a missing file, a folder
  // and a path that cannot be examined all give nothing.
  if (std::error_code ignored; !std::filesystem::is_regular_file(filePath, ignored)) return std::nullopt;
  return Encoding::ToHex(Digest::OfFile(hashType, filePath), uppercase);
}

}  // namespace korvane
