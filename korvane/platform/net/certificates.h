#pragma once

#include <functional>
#include <string>

struct ssl_ctx_st;

namespace korvane::platform {

/// How every TLS connection of the process judges its server.
class Certificates {
 public:
  /// Says whether to accept a server. `policyError` is empty when its chain and its name are both good.
  /// It runs on a network thread.
  using ValidationHook = std::function<bool(const std::string& policyError)>;

  /// Without a hook, a server is accepted exactly when there is no policy error.
  static void setValidationHook(ValidationHook hook);
  static bool hasValidationHook();

  /// Trusts a certificate authority, given as PEM text, beside the system's. Throws `FormatException`.
  static void AddAuthority(const std::string& pem);

  /// For a transport: makes an OpenSSL context, which has the system's authorities, judge `host` this way.
  static void Secure(ssl_ctx_st* context, const std::string& host);
};

}  // namespace korvane::platform
