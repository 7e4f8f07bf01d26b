#include "korvane/platform/net/certificates.h"

#include <openssl/ssl.h>

#include <memory>
#include <mutex>
#include <vector>

#include "korvane/platform/core/log.h"

namespace korvane::platform {
namespace {

std::mutex s_Mutex;
Certificates::ValidationHook s_Hook;
std::vector<std::shared_ptr<X509>> s_Authorities;

Certificates::ValidationHook CurrentHook() {
  const std::scoped_lock lock(s_Mutex);
  return s_Hook;
}

int Judge(X509_STORE_CTX* chain, void*) {
  const bool isGood = X509_verify_cert(chain) == 1;
  const auto hook = CurrentHook();
  if (!hook) return isGood;

  bool isAccepted = false;
  Log::Guard([&] {
    isAccepted = hook(isGood ? "" : X509_verify_cert_error_string(X509_STORE_CTX_get_error(chain)));
  });
  X509_STORE_CTX_set_error(chain, isAccepted ? X509_V_OK : X509_V_ERR_CERT_REJECTED);
  return isAccepted;
}

}  // namespace

void Certificates::setValidationHook(ValidationHook hook) {
  const std::scoped_lock lock(s_Mutex);
  s_Hook = std::move(hook);
}

bool Certificates::hasValidationHook() { return CurrentHook() != nullptr; }

void Certificates::AddAuthority(const std::string& pem) {
  const std::shared_ptr<BIO> text(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  const std::shared_ptr<X509> authority(PEM_read_bio_X509(text.get(), nullptr, nullptr, nullptr), X509_free);
  if (!authority) throw FormatException("The certificate authority is not in PEM form.");
  const std::scoped_lock lock(s_Mutex);
  s_Authorities.push_back(authority);
}

void Certificates::Secure(ssl_ctx_st* context, const std::string& host) {
  X509_VERIFY_PARAM* expected = SSL_CTX_get0_param(context);
  if (host.empty() || (!X509_VERIFY_PARAM_set1_ip_asc(expected, host.c_str()) &&
                       !X509_VERIFY_PARAM_set1_host(expected, host.data(), host.size())))
    throw ArgumentException("The host name cannot be verified.");
  SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
  SSL_CTX_set_cert_verify_callback(context, Judge, nullptr);
  const std::scoped_lock lock(s_Mutex);
  for (const auto& each : s_Authorities) X509_STORE_add_cert(SSL_CTX_get_cert_store(context), each.get());
}

}  // namespace korvane::platform
