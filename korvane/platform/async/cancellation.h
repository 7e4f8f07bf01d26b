#pragma once

#include <stop_token>

#include "korvane/platform/core/base.h"

namespace korvane::platform {

/// Tells work that its result is no longer wanted. A default token is never cancelled.
class CancellationToken {
 public:
  CancellationToken() = default;

  bool isCancellationRequested() const { return m_Token.stop_requested(); }

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::stop_token token) : m_Token(std::move(token)) {}

  std::stop_token m_Token;
};

/// Hands out tokens and cancels them. Copies share one state, and any thread may use it.
class CancellationSource {
 public:
  CancellationToken token() const { return CancellationToken(m_Source.get_token()); }
  void Cancel() { m_Source.request_stop(); }

 private:
  std::stop_source m_Source;
};

}  // namespace korvane::platform
