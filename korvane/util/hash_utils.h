#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "korvane/platform/crypto/digest.h"

namespace korvane {

/// Digests as hexadecimal text. Any thread may use it.
class HashUtils {
 public:
  static std::string ComputeStringHash(std::string_view source, HashType hashType = HashType::MD5,
                                       bool uppercase = false);

  /// Nothing when there is no such file. Throws `IOException` when it cannot be read.
  static std::optional<std::string> ComputeFileHash(const std::filesystem::path& filePath,
                                                    HashType hashType = HashType::MD5,
                                                    bool uppercase = false);
};

}  // namespace korvane
