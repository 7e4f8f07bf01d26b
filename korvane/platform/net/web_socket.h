#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "korvane/platform/core/base.h"

namespace korvane::platform {

struct WebSocketRequest {
  /// ws or wss. A wss server is judged by `Certificates`.
  std::string url;
  std::map<std::string, std::string> headers;
  /// A peer that is silent for half of this is pinged, and after all of it given up; so is one whose
  /// message, once begun, goes on for this long at less than 1 KiB a second, as an HTTP reply would.
  double keepAliveSeconds = 10;
  /// In either direction.
  std::size_t maxMessageSize = 1 << 20;
};

/// A client's connection for binary messages. It works on a network thread, and its owner collects what has
/// arrived. Make it on the main thread; any thread may then use it.
class WebSocket {
 public:
  static constexpr int kNormalClosure = 1000;
  /// The connection failed or broke, without a word from the peer.
  static constexpr int kAbnormalClosure = 1006;
  /// The most that may wait in either direction. An owner who lets more pile up loses the connection.
  static constexpr std::size_t kMaxQueuedBytes = 32 << 20;

  struct Closure {
    int code = kAbnormalClosure;
    std::string error;
  };

  struct Arrivals {
    std::deque<Bytes> messages;
    /// Once it is set, nothing follows these messages.
    std::optional<Closure> closure;
  };

  /// Begins to connect. Throws `FormatException` or `ArgumentException` for a bad URL or header.
  explicit WebSocket(WebSocketRequest request);
  WebSocket(const WebSocket&) = delete;
  ~WebSocket();

  /// Throws `IOException` once it is closing, for an oversized message, and when too much is waiting.
  void Send(Bytes message);
  /// Closes normally, after what has been sent.
  void Close();

  Arrivals TakeArrivals();

  /// What the owner and the network thread share.
  struct Channel;

 private:
  std::shared_ptr<Channel> m_Channel;
};

}  // namespace korvane::platform
