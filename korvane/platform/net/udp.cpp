/*
 * Sends and receives IPv4 datagrams through one non-blocking socket. A pending receive is a
 * coroutine that polls the socket and holds only a weak pointer to it, so the descriptor closes
 * with its client and the next poll ends the wait.
 */
#include "korvane/platform/net/udp.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <system_error>

#include "korvane/platform/async/tasks.h"

namespace korvane::platform {
namespace {

constexpr std::size_t kLargestDatagram = 65535;

// Reads `errno`, so it must come straight after the call that failed.
[[noreturn]] void Fail() { throw IOException("UDP failed: " + std::generic_category().message(errno)); }

Task<Datagram> ReceiveFrom(std::weak_ptr<const int> socket) {
  Bytes payload(kLargestDatagram);
  for (;;) {
    co_await Tasks::Yield();
    // The hold lasts for one pass and is let go before the next yield. Kept across it, a waiting
    // receive would hold the descriptor open after the client is gone.
    const auto open = socket.lock();
    if (!open) throw OperationCanceledException("The socket has been closed.");
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const auto size =
        recvfrom(*open, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (size < 0 && errno == EAGAIN) continue;
    if (size < 0) Fail();
    char address[INET_ADDRSTRLEN];
    // An empty datagram has size 0 and is returned with an empty payload, not taken for an end.
    payload.resize(size);
    co_return Datagram{inet_ntop(AF_INET, &from.sin_addr, address, sizeof address), std::move(payload)};
  }
}

}  // namespace

UdpClient::UdpClient() {
  const int descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (descriptor < 0) Fail();
  // Owned before the options are set, so that a failure below still closes the descriptor.
  m_Socket.reset(new int(descriptor), [](const int* socket) {
    close(*socket);
    delete socket;
  });
  const int on = 1;
  const int off = 0;
  const sockaddr_in any{.sin_family = AF_INET};
  if (setsockopt(descriptor, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) ||
      setsockopt(descriptor, IPPROTO_IP, IP_MULTICAST_LOOP, &off, sizeof off) ||
      bind(descriptor, reinterpret_cast<const sockaddr*>(&any), sizeof any))
    Fail();
}

void UdpClient::Send(const std::string& address, int port, ByteSpan payload) const {
  // `htons` keeps 16 bits, so 65537 would turn into port 1; the check below therefore looks at the
  // uncut `port`.
  sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(port)};
  if (port < 1 || port > UINT16_MAX || inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1)
    throw ArgumentException("The destination is no IPv4 address and port.");
  if (sendto(*m_Socket, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0)
    Fail();
}

Task<Datagram> UdpClient::Receive() const { return ReceiveFrom(m_Socket); }

}  // namespace korvane::platform
