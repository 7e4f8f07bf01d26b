#include "korvane/online/protobuf/handshake_failed_fixer.h"

#include "korvane/platform/core/log.h"
#include "korvane/platform/core/preferences.h"
#include "korvane/platform/net/certificates.h"

namespace korvane {
namespace {

constexpr auto kNeedAutoFixKey = "HandshakeFailedFixer:needAutoFix";

bool HasNoPolicyError(const std::string& policyError) { return policyError.empty(); }

}  // namespace

bool HandshakeFailedFixer::needAutoFix() { return Preferences::GetInt(kNeedAutoFixKey) == 1; }

void HandshakeFailedFixer::setNeedAutoFix(bool isNeeded) {
  Preferences::SetInt(kNeedAutoFixKey, isNeeded ? 1 : 0);
}

void HandshakeFailedFixer::Fix() {
  Certificates::setValidationHook(&HasNoPolicyError);
  Log::Info("尝试修复握手失败问题");
  setNeedAutoFix(true);
}

void HandshakeFailedFixer::AutoFix() {
  if (needAutoFix()) Fix();
}

}  // namespace korvane
