#pragma once

#include <string>
#include <utility>

#include "korvane/platform/core/base.h"

namespace korvane {

/// Signs requests to the cloud log service, by its "q-sign-algorithm=sha1" scheme.
class ClsSignature {
 public:
  using Dictionary = std::vector<std::pair<std::string, std::string>>;

  /// The value of the "Authorization" header. It holds from a minute ago, by the device's clock, until
  /// `expireMillsecond` from now.
  static std::string BuildSignature(std::string_view secretId, std::string_view secretKey,
                                    std::string_view method, std::string_view path, Dictionary paramDict,
                                    Dictionary headerDict, std::int64_t expireMillsecond);

  /// "key=value&key=value" in the given order, percent-encoded, with the keys in lower case.
  static std::string FormatDictionaryToQueryString(const Dictionary& dict);
};

}  // namespace korvane
