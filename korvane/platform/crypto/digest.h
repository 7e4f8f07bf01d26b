#pragma once

#include <filesystem>
#include <memory>

#include "korvane/platform/core/base.h"

namespace korvane::platform {

enum class HashType { MD5, SHA1, SHA256, SHA384, SHA512 };

/// A message digest, fed piece by piece. A value that is no `HashType` means MD5. Any thread may use one.
class Digest {
 public:
  explicit Digest(HashType type);
  Digest(Digest&&) noexcept;
  ~Digest();

  void Append(ByteSpan bytes);
  /// Nothing can be appended afterwards.
  Bytes Finish();

  static Bytes Of(HashType type, ByteSpan bytes);
  /// Throws `IOException`.
  static Bytes OfFile(HashType type, const std::filesystem::path& file);
  static Bytes Hmac(HashType type, ByteSpan key, ByteSpan message);

 private:
  struct Context;
  std::unique_ptr<Context> m_Context;
};

/// Bytes that nobody can guess, for keys and tokens.
Bytes SecureRandomBytes(int count);

}  // namespace korvane::platform
