#pragma once

#include <nlohmann/json_fwd.hpp>

#include "korvane/platform/core/base.h"
#include "sample/backend/server.h"

namespace korvane::backend {

/// The server's end of a WebSocket. Any thread may use it, also after it has closed.
class Peer {
 public:
  /// They run on the connection's thread. An error out of one drops the connection.
  struct Handlers {
    std::function<void(std::shared_ptr<Peer>)> onOpen;
    std::function<void(Peer&, const nlohmann::json& frame)> onFrame;
    std::function<void(Peer&)> onClose;
  };

  /// The reply that accepts a request for a WebSocket.
  static Reply Upgrade(const Request& request, Handlers handlers);

  virtual ~Peer() = default;

  void Send(const nlohmann::json& frame);
  virtual void SendBytes(Bytes message) = 0;
  /// After what has been sent.
  virtual void Close(int code) = 0;
  /// Hangs up without a word, as a failing network does.
  virtual void Drop() = 0;
};

}  // namespace korvane::backend
