/*
 * Runs WebSocket connections on one background thread and shares a mutex-guarded `Channel` between
 * each connection and its `WebSocket`. Sending and closing only change the channel and post a
 * wake-up; the connection's `Flush` then does the writing. A connection resolves, connects, does
 * the TLS handshake for wss, upgrades, and reads until something ends it. Messages and the final
 * closure gather in the inbox until `TakeArrivals` fetches them.
 */
#include "korvane/platform/net/web_socket.h"

#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <mutex>
#include <thread>

#include "korvane/platform/core/application.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/net/certificates.h"
#include "korvane/platform/net/pace.h"
#include "korvane/platform/net/url.h"

namespace korvane::platform {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Tcp = asio::ip::tcp;
using Failure = beast::error_code;
using TlsStream = asio::ssl::stream<beast::tcp_stream>;

constexpr auto kHandshakeTime = std::chrono::seconds(15);
constexpr int kNoCodeGiven = 1005;
/// The most that one read takes of a message.
constexpr std::size_t kReadPiece = 64 << 10;

/// Counts the bookkeeping too, so that a flood of empty messages fills a queue as well.
std::size_t WeightOf(const Bytes& message) { return message.size() + 64; }

/// The thread of all sockets. It runs from the first of them until the application ends.
class NetworkThread {
 public:
  static NetworkThread& instance() {
    static NetworkThread s_Instance;
    return s_Instance;
  }

  ~NetworkThread() { Stop(); }

  /// Work that comes after the end is dropped.
  void Post(std::function<void(asio::io_context&)> work) {
    // `Stop` empties `m_Io` under the same mutex, so work is either posted to a live context or
    // dropped.
    const std::lock_guard lock(m_Mutex);
    if (m_Io) asio::post(*m_Io, [io = m_Io.get(), work = std::move(work)] { work(*io); });
  }

 private:
  NetworkThread() {
    m_Thread = std::thread([io = m_Io.get()] {
      // Without the guard `run` would return as soon as no operation is pending. The loop enters
      // it again if it ends before `stop` was called.
      const auto keepRunning = asio::make_work_guard(*io);
      while (!io->stopped()) Log::Guard([io] { io->run(); });
    });
    Application::AtShutdown([this] { Stop(); });
  }

  // May run twice, at shutdown and from the destructor; the second call finds `m_Io` empty. The
  // mutex is released before the join, since a `Post` from the network thread would otherwise wait
  // for it for ever. The context is destroyed only after the join, and its pending handlers with
  // it.
  void Stop() {
    std::unique_lock lock(m_Mutex);
    const auto io = std::move(m_Io);
    lock.unlock();
    if (!io) return;
    io->stop();
    m_Thread.join();
  }

  std::mutex m_Mutex;
  std::unique_ptr<asio::io_context> m_Io = std::make_unique<asio::io_context>();
  std::thread m_Thread;
};

}  // namespace

// What the `WebSocket` and its connection share; it outlives whichever goes first. The mutex
// guards the members below it, while `maxMessageSize` is set before the network thread sees the
// channel.
struct WebSocket::Channel {
  std::size_t maxMessageSize = 0;
  /// Has the connection look at `outbox` and `isClosing`. It belongs to the network thread.
  std::function<void()> flush;

  std::mutex mutex;
  Arrivals inbox;
  std::size_t inboxWeight = 0;
  std::deque<Bytes> outbox;
  std::size_t outboxWeight = 0;
  bool isClosing = false;

  /// The first closure counts.
  void End(int code, std::string error) {
    const std::lock_guard lock(mutex);
    // From here on `Send` throws and `Close` does nothing.
    isClosing = true;
    if (!inbox.closure) inbox.closure = Closure{code, std::move(error)};
  }
};

namespace {

/// One connection on the network thread. It lives for as long as an operation is pending.
template <class Stream>
class Connection : public std::enable_shared_from_this<Connection<Stream>> {
 public:
  static constexpr bool kIsSecure = std::is_same_v<Stream, TlsStream>;

  template <class... Tls>
  Connection(asio::io_context& io, std::shared_ptr<WebSocket::Channel> channel, WebSocketRequest request,
             Tls&... tls)
      : m_Channel(std::move(channel)), m_Request(std::move(request)), m_Resolver(io), m_Socket(io, tls...) {}

  void Start() {
    // Weak, because the connection owns the channel: a shared pointer stored in it would keep both
    // alive for ever.
    m_Channel->flush = [weak = this->weak_from_this()] {
      if (const auto self = weak.lock()) self->Flush();
    };
    const int port = m_Url.port != 0 ? m_Url.port : kIsSecure ? 443 : 80;
    m_Resolver.async_resolve(m_Url.host, std::to_string(port), Then([this](const auto& addresses) {
                               // One deadline for connecting and the TLS handshake together, until
                               // `Upgrade` lifts it.
                               tcp().expires_after(kHandshakeTime);
                               tcp().async_connect(addresses, Then([this](auto) { Secure(); }));
                             }));
  }

 private:
  beast::tcp_stream& tcp() { return beast::get_lowest_layer(m_Socket); }

  /// The handler of an operation, which goes on with `next` or ends the connection.
  template <class Next>
  auto Then(Next next) {
    // `self` is what keeps the connection alive. Once no handler is pending, it is destroyed.
    return [self = this->shared_from_this(), next](Failure failure, auto&&... result) {
      failure ? self->Fail(failure) : next(result...);
    };
  }

  void Secure() {
    Failure ignored;
    tcp().socket().set_option(Tcp::no_delay(true), ignored);
    if constexpr (kIsSecure) {
      SSL_set_tlsext_host_name(m_Socket.next_layer().native_handle(), m_Url.host.c_str());
      m_Socket.next_layer().async_handshake(asio::ssl::stream_base::client, Then([this] { Upgrade(); }));
    } else {
      Upgrade();
    }
  }

  void Upgrade() {
    // The WebSocket stream has timeouts of its own, set below, so the TCP stream's must be off.
    tcp().expires_never();
    const std::chrono::milliseconds idle(std::llround(m_Request.keepAliveSeconds * 1000));
    m_Socket.set_option(websocket::stream_base::timeout{kHandshakeTime, idle, true});
    // The plain `this` is enough, since the decorator is kept in a member of this very object.
    m_Socket.set_option(websocket::stream_base::decorator([this](websocket::request_type& request) {
      for (const auto& [name, value] : m_Request.headers) request.set(name, value);
    }));
    m_Socket.binary(true);
    m_Socket.read_message_max(m_Request.maxMessageSize);

    // `Url` holds an IPv6 address without brackets, which the Host header needs: "::1" with port
    // 8080 gives "[::1]:8080". A port that the URL does not name is left out.
    std::string host = m_Url.host.find(':') == std::string::npos ? m_Url.host : "[" + m_Url.host + "]";
    if (m_Url.port != 0) host += ":" + std::to_string(m_Url.port);
    const std::string target = m_Url.path + (m_Url.query.empty() ? "" : "?" + m_Url.query);
    m_Socket.async_handshake(host, target, Then([this] {
                               // Messages queued while connecting have waited for this flag, and
                               // the `Flush` below starts on them.
                               m_CanWrite = true;
                               Read();
                               Flush();
                             }));
  }

  void Read() {
    m_Socket.async_read_some(m_Incoming, kReadPiece, Then([this](std::size_t) {
                               if (m_Socket.is_message_done()) return Take();
                               // A silent peer is found by the keep-alive, and one that trickles by this.
                               if (!m_Pace) m_Pace.emplace();
                               // `m_Incoming` holds the message so far, so its size is the
                               // progress that the pace measures.
                               if (m_Pace->HasStalled(std::ssize(m_Incoming), m_Request.keepAliveSeconds))
                                 return Fail(beast::error::timeout);
                               Read();
                             }));
  }

  void Take() {
    // The next message gets a new pace, so quiet time between messages does not count as stalling.
    m_Pace.reset();
    const std::size_t size = m_Incoming.size();
    Bytes message(size);
    m_Incoming.consume(asio::buffer_copy(asio::buffer(message), m_Incoming.data()));
    std::unique_lock lock(m_Channel->mutex);
    if (m_Channel->inbox.closure) return;
    m_Channel->inboxWeight += WeightOf(message);
    m_Channel->inbox.messages.push_back(std::move(message));
    // Checked after the push, so the message that overfills the inbox is still delivered before
    // the closure. The lock must go before `Fail`, whose `End` takes the same mutex.
    const bool isFull = m_Channel->inboxWeight > WebSocket::kMaxQueuedBytes;
    lock.unlock();
    isFull ? Fail(websocket::error::buffer_overflow) : Read();
  }

  void Flush() {
    std::unique_lock lock(m_Channel->mutex);
    // `m_CanWrite` is false while a write is under way, as the stream allows only one at a time.
    // The write's handler calls back here for the next message.
    if (!m_CanWrite || m_Channel->inbox.closure) return;
    // The close frame goes out only when the outbox is empty, so messages sent before `Close` go
    // first.
    if (m_Channel->outbox.empty()) {
      if (!m_Channel->isClosing) return;
      lock.unlock();
      m_CanWrite = false;
      m_HasSaidGoodbye = true;
      return m_Socket.async_close(websocket::close_code::normal,
                                  Then([this] { Fail(websocket::error::closed); }));
    }
    // The write only refers to the bytes, so they stay in this member until its handler has run.
    m_Outgoing = std::move(m_Channel->outbox.front());
    m_Channel->outbox.pop_front();
    m_Channel->outboxWeight -= WeightOf(m_Outgoing);
    lock.unlock();
    m_CanWrite = false;
    // The read sees a failure too, and only it knows the peer's close code.
    m_Socket.async_write(asio::buffer(m_Outgoing),
                         [self = this->shared_from_this()](Failure failure, std::size_t) {
                           // After a failed write the flag stays false, which makes the `Flush`
                           // below return at once.
                           self->m_CanWrite = !failure;
                           self->Flush();
                         });
  }

  void Fail(Failure failure) {
    const websocket::close_reason& reason = m_Socket.reason();
    // Asked first, because the peer's answer to our own close also fills in `reason`. A close
    // frame without a code leaves `reason` false, and is told as 1005.
    if (m_HasSaidGoodbye) {
      m_Channel->End(WebSocket::kNormalClosure, "");
    } else if (reason || failure == websocket::error::closed) {
      m_Channel->End(reason ? reason.code : kNoCodeGiven, reason.reason.c_str());
    } else if (failure == websocket::error::message_too_big) {
      m_Channel->End(websocket::close_code::too_big, failure.message());
    } else {
      m_Channel->End(WebSocket::kAbnormalClosure, failure.message());
    }
    // Operations still pending now fail and let go of the connection. Their own calls to `Fail`
    // change nothing, as the first closure stands.
    tcp().close();
  }

  const std::shared_ptr<WebSocket::Channel> m_Channel;
  const WebSocketRequest m_Request;
  const Url m_Url = Url::Parse(m_Request.url);
  Tcp::resolver m_Resolver;
  websocket::stream<Stream> m_Socket;
  beast::flat_buffer m_Incoming;
  /// Of the message that has begun to arrive.
  std::optional<Pace> m_Pace;
  Bytes m_Outgoing;
  bool m_CanWrite = false;
  bool m_HasSaidGoodbye = false;
};

void Connect(asio::io_context& io, const std::shared_ptr<WebSocket::Channel>& channel,
             const WebSocketRequest& request) {
  const Url url = Url::Parse(request.url);
  if (url.scheme == "ws")
    return std::make_shared<Connection<beast::tcp_stream>>(io, channel, request)->Start();

  // The stream takes its own reference to the context.
  asio::ssl::context tls(asio::ssl::context::tls_client);
  tls.set_default_verify_paths();
  // Must come before the stream is made, since a TLS session copies its settings from the context
  // when created.
  Certificates::Secure(tls.native_handle(), url.host);
  std::make_shared<Connection<TlsStream>>(io, channel, request, tls)->Start();
}

void Wake(std::shared_ptr<WebSocket::Channel> channel) {
  NetworkThread::instance().Post([channel = std::move(channel)](asio::io_context&) {
    // Empty when connecting threw before `Start` could set it.
    if (channel->flush) channel->flush();
  });
}

}  // namespace

WebSocket::WebSocket(WebSocketRequest request) : m_Channel(std::make_shared<Channel>()) {
  // Checked on the caller's thread, so a bad URL or header throws here. Later failures arrive as a
  // closure.
  const std::string scheme = Url::Parse(request.url).scheme;
  if (scheme != "ws" && scheme != "wss") throw ArgumentException("A WebSocket's URL begins with ws or wss.");
  for (const auto& [name, value] : request.headers) {
    if ((name + value).find_first_of("\r\n") != std::string::npos)
      throw ArgumentException("A header holds a line break.");
  }
  m_Channel->maxMessageSize = request.maxMessageSize;
  NetworkThread::instance().Post([channel = m_Channel, request = std::move(request)](asio::io_context& io) {
    try {
      Connect(io, channel, request);
    } catch (...) {
      channel->End(kAbnormalClosure, Errors::Message());
    }
  });
}

WebSocket::~WebSocket() {
  if (!Application::isQuitting()) Close();
}

void WebSocket::Send(Bytes message) {
  std::unique_lock lock(m_Channel->mutex);
  if (m_Channel->isClosing) throw IOException("The connection is closed.");
  if (message.size() > m_Channel->maxMessageSize) throw IOException("The message is too large.");
  // Looks at the weight before this message is added, so the queue may pass the limit by one
  // message. A message of 100 bytes weighs 164.
  if (m_Channel->outboxWeight > kMaxQueuedBytes)
    throw IOException("Too many messages are waiting to be sent.");
  m_Channel->outboxWeight += WeightOf(message);
  m_Channel->outbox.push_back(std::move(message));
  lock.unlock();
  Wake(m_Channel);
}

void WebSocket::Close() {
  std::unique_lock lock(m_Channel->mutex);
  // Only the first call wakes the connection, and none does once it has ended.
  if (std::exchange(m_Channel->isClosing, true)) return;
  lock.unlock();
  Wake(m_Channel);
}

WebSocket::Arrivals WebSocket::TakeArrivals() {
  const std::lock_guard lock(m_Channel->mutex);
  // Makes room for a full inbox's worth again. The closure is copied and not taken, so later calls
  // report it too.
  m_Channel->inboxWeight = 0;
  return {std::exchange(m_Channel->inbox.messages, {}), m_Channel->inbox.closure};
}

}  // namespace korvane::platform
