#pragma once

#include "korvane/online/services/cls_messages.h"
#include "sample/backend/server.h"

namespace korvane::backend {

/// Stands in for the cloud log service: keeps the uploads that its one account has signed, and refuses
/// others.
class LogSink {
 public:
  LogSink(Server& server, std::string secretId, std::string secretKey);

  std::vector<Cls::Log> logs() const;

 private:
  struct State;
  std::shared_ptr<State> m_State;
};

}  // namespace korvane::backend
