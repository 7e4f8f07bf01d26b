#pragma once

#include <string>

#include "korvane/platform/async/task.h"

namespace korvane::platform {

struct Datagram {
  /// The sender, in dotted form.
  std::string address;
  Bytes payload;
};

/// An IPv4 socket on a free port, which may broadcast. Its failures are `IOException`s.
class UdpClient {
 public:
  static inline std::string broadcastAddress = "255.255.255.255";

  UdpClient();

  void Send(const std::string& address, int port, ByteSpan payload) const;
  /// Looks once a frame. It is cancelled when the client is destroyed.
  Task<Datagram> Receive() const;

 private:
  std::shared_ptr<const int> m_Socket;
};

}  // namespace korvane::platform
