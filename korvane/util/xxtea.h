#pragma once

#include <optional>
#include <string>

#include "korvane/platform/core/base.h"

namespace korvane {

/// The Corrected Block TEA cipher over little-endian words, with the length of the data as the last word.
/// Keys are cut or padded with zeros to 16 bytes. Any thread may use it.
class XXTEA {
 public:
  static constexpr std::uint32_t delta = 0x9E3779B9;

  /// Bytes, or a text as its UTF-8.
  struct Data : ByteSpan {
    Data(ByteSpan bytes) : ByteSpan(bytes) {}
    Data(const Bytes& bytes) : ByteSpan(bytes) {}
    Data(const std::convertible_to<std::string_view> auto& text) : ByteSpan(AsBytes(text)) {}
  };

  static Bytes Encrypt(Data data, Data key);
  static std::string EncryptToBase64String(Data data, Data key);

  /// Nothing when the data is no ciphertext of this key. Malformed Base64 throws `FormatException`.
  static std::optional<Bytes> Decrypt(ByteSpan data, Data key);
  static std::optional<Bytes> DecryptBase64String(std::string_view data, Data key);

  /// These throw `ArgumentException` where the two above give nothing.
  static std::string DecryptToString(ByteSpan data, Data key);
  static std::string DecryptBase64StringToString(std::string_view data, Data key);
};

}  // namespace korvane
