/*
 * Serves one WebSocket per call of `Run`, which blocks its thread while an `io_context` drives
 * reads and writes. Other threads only post work to that context or stop it, so the outbox and the
 * close code are touched on the connection's thread alone and need no lock. `Read` and `Write`
 * each start themselves again from their completion handlers.
 */
#include "sample/backend/peer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>

#include "korvane/platform/core/log.h"
#include "korvane/platform/rooms/wire.h"

namespace korvane::backend {
namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;
using Failure = boost::system::error_code;

class SocketPeer final : public Peer, public std::enable_shared_from_this<SocketPeer> {
 public:
  explicit SocketPeer(Handlers handlers) : m_Handlers(std::move(handlers)) {}

  /// Returns when the connection is over.
  void Run(int socket, const std::string& head) {
    // The stream owns and closes a duplicate, so the caller's descriptor stays the caller's.
    m_Socket.next_layer().assign(tcp::v4(), dup(socket));
    m_Socket.binary(true);
    // The request head has already been read from the socket, so the handshake gets it from here.
    m_Socket.accept(asio::buffer(head));
    try {
      m_Handlers.onOpen(shared_from_this());
      Read();
      // Returns once no operation is pending, or after `Drop`.
      m_Io.run();
    } catch (...) {
      Log::Warning("The backend dropped a client: {}", Errors::Message());
    }
    if (m_Handlers.onClose) m_Handlers.onClose(*this);
    // Releases what the handlers captured, which could include this peer itself and keep it alive.
    m_Handlers = {};
  }

  void SendBytes(Bytes message) override {
    // Capturing `this` is enough, because the queued work lives in `m_Io`, a member. Work posted
    // after `Run` has ended is never executed.
    asio::post(m_Io, [this, message = std::move(message)]() mutable {
      if (m_CloseCode != 0) return;
      m_Outbox.push_back(std::move(message));
      // One write at a time: a size above 1 means that one is under way, and its completion goes
      // on with the queue.
      if (m_Outbox.size() == 1) Write();
    });
  }

  void Close(int code) override {
    asio::post(m_Io, [this, code] {
      // Only the first call may start the closing. If messages are waiting, `Write` closes after
      // the last of them.
      if (std::exchange(m_CloseCode, code) == 0 && m_Outbox.empty()) Write();
    });
  }

  void Drop() override { m_Io.stop(); }

 private:
  void Read() {
    m_Socket.async_read(m_Incoming, [this](Failure failure, std::size_t size) {
      // Not reading again leaves the context without this work, so `Run` can end.
      if (failure) return;
      if (m_Handlers.onFrame)
        m_Handlers.onFrame(*this, ParseFrame({static_cast<std::uint8_t*>(m_Incoming.data().data()), size}));
      m_Incoming.clear();
      Read();
    });
  }

  void Write() {
    if (m_Outbox.empty()) {
      if (m_CloseCode != 0) m_Socket.async_close(static_cast<std::uint16_t>(m_CloseCode), [](Failure) {});
      return;
    }
    // The buffer only refers to the message, which therefore stays in the queue until it is
    // written. Adding to the back of a deque does not move it.
    m_Socket.async_write(asio::buffer(m_Outbox.front()), [this](Failure failure, std::size_t) {
      if (failure) return;
      m_Outbox.pop_front();
      Write();
    });
  }

  Handlers m_Handlers;
  asio::io_context m_Io;
  // Declared after `m_Io`, so it is built after the context and destroyed before it.
  websocket::stream<tcp::socket> m_Socket{m_Io};
  boost::beast::flat_buffer m_Incoming;
  std::deque<Bytes> m_Outbox;
  int m_CloseCode = 0;
};

}  // namespace

Reply Peer::Upgrade(const Request& request, Handlers handlers) {
  return {.takeOver = [head = request.head, handlers](int socket) {
    // `onOpen` needs `shared_from_this`, hence the shared pointer, which also keeps the peer alive
    // throughout `Run`.
    std::make_shared<SocketPeer>(handlers)->Run(socket, head);
  }};
}

void Peer::Send(const nlohmann::json& frame) { SendBytes(nlohmann::json::to_msgpack(frame)); }

}  // namespace korvane::backend
