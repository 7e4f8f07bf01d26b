/*
 * Runs an HTTP server on blocking sockets. A listener thread accepts connections, and each
 * connection's own thread reads its requests in turn, finds a handler among the shared routes and
 * writes the reply, over TLS if there is a certificate. The mutex guards the routes and the kept
 * requests but is not held while a handler runs, so handlers can run at the same time and must
 * guard their own state. To stop, the destructor shuts the sockets down, which wakes the blocked
 * threads so that they can be joined.
 */
#include "sample/backend/server.h"

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <list>
#include <mutex>
#include <sstream>
#include <thread>

#include "korvane/platform/core/log.h"

namespace korvane::backend {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;

// Seven days, counted both back and ahead from now, so a client whose clock is somewhat behind
// still finds the certificate valid.
constexpr long kCertificateSeconds = 7 * 24 * 3600;

/// Gives the context a new identity, and returns its certificate.
std::string SelfSign(SSL_CTX* context) {
  const std::shared_ptr<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  const std::shared_ptr<X509> owner(X509_new(), X509_free);
  X509* certificate = owner.get();
  X509_set_version(certificate, X509_VERSION_3);
  X509_gmtime_adj(X509_getm_notBefore(certificate), -kCertificateSeconds);
  X509_gmtime_adj(X509_getm_notAfter(certificate), kCertificateSeconds);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, AsBytes("Development").data(), -1, -1, 0);
  // The issuer is the subject itself, and the key that signs is the certificate's own.
  X509_set_issuer_name(certificate, name);
  X509_set_pubkey(certificate, key.get());
  // Clients check an IP address against this extension and not against the common name.
  const std::shared_ptr<X509_EXTENSION> address(
      X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1"), X509_EXTENSION_free);
  X509_add_ext(certificate, address.get(), -1);
  // Must follow every change to the certificate, since the signature covers all the fields set
  // above.
  X509_sign(certificate, key.get(), EVP_sha256());
  SSL_CTX_use_certificate(context, certificate);
  SSL_CTX_use_PrivateKey(context, key.get());

  const std::shared_ptr<BIO> pem(BIO_new(BIO_s_mem()), BIO_free);
  PEM_write_bio_X509(pem.get(), certificate);
  char* text = nullptr;
  // The text belongs to the BIO, so the return copies it before `pem` is freed.
  const long size = BIO_get_mem_data(pem.get(), &text);
  return {text, static_cast<std::size_t>(size)};
}

// Splits the target at its first "?": "/room?roomId=1" gives the path "/room" and the query
// "roomId=1". Without one, the whole target is the path. Of a header that is repeated, the last
// value stays.
Request ToRequest(const http::request<http::string_body>& message) {
  const std::string target = message.target();
  const std::size_t mark = target.find('?');
  Request request{.method = message.method_string(),
                  .path = target.substr(0, mark),
                  .query = mark == std::string::npos ? "" : target.substr(mark + 1),
                  .body = message.body(),
                  .head = (std::ostringstream() << message.base()).str()};
  for (const auto& field : message) {
    std::string name = field.name_string();
    for (char& letter : name) letter = static_cast<char>(std::tolower(letter));
    request.headers[name] = field.value();
  }
  return request;
}

tcp::endpoint LoopbackEndpoint(const ListenAddress& address) {
  boost::system::error_code error;
  // Takes numeric addresses only, so "localhost" is refused here.
  const asio::ip::address host = asio::ip::make_address(address.host, error);
  if (error) throw ArgumentException(fmt::format("\"{}\" is no IP address.", address.host));
  if (!host.is_loopback()) {
    throw ArgumentException(
        fmt::format("{} is not a loopback address: the backend is for development, and listens on this "
                    "machine only (127.0.0.0/8, such as 127.0.0.1, or ::1).",
                    address.host));
  }
  if (address.port < 0 || address.port > UINT16_MAX)
    throw ArgumentException(fmt::format("{} is no port.", address.port));
  return {host, static_cast<asio::ip::port_type>(address.port)};
}

tcp::acceptor Listen(asio::io_context& io, const tcp::endpoint& endpoint) {
  try {
    // This constructor opens, binds and listens in one step, so a port in use fails here and is
    // reported with its number.
    return tcp::acceptor(io, endpoint);
  } catch (const boost::system::system_error& error) {
    throw IOException(fmt::format("The backend cannot listen on port {} of {}: {}.", endpoint.port(),
                                  endpoint.address().to_string(), error.code().message()));
  }
}

}  // namespace

struct Server::State {
  // Listen uses `io`, which therefore has to be declared before `acceptor`.
  explicit State(const ListenAddress& address) : acceptor(Listen(io, LoopbackEndpoint(address))) {}

  struct Connection {
    explicit Connection(tcp::socket accepted) : socket(std::move(accepted)) {}

    tcp::socket socket;
    std::atomic<bool> isOver = false;
    // Declared last, so it is destroyed first: its destructor waits for the thread while the
    // socket still exists.
    std::jthread thread;
  };

  void Accept() {
    for (;;) {
      boost::system::error_code error;
      tcp::socket socket = acceptor.accept(io, error);
      if (error == asio::error::interrupted) continue;
      // Shutting the acceptor down in the destructor brings the loop here, which ends the
      // listener.
      if (error) return;
      // Finished connections are cleared only when a new one arrives. Each removal joins a thread
      // that has nothing left to do, and closes its socket.
      connections.remove_if([](const Connection& each) { return each.isOver.load(); });
      Connection& connection = connections.emplace_back(std::move(socket));
      connection.thread = std::jthread([this, &connection] {
        Serve(connection.socket);
        connection.isOver = true;
      });
    }
  }

  void Serve(tcp::socket& socket) {
    try {
      // Converse writes the head and the body separately; without this, a small body could wait
      // until the client acknowledges the head.
      socket.set_option(tcp::no_delay(true));
      if (certificate.empty()) {
        Converse(socket, socket.native_handle());
      } else {
        asio::ssl::stream<tcp::socket&> stream(socket, tls);
        stream.handshake(asio::ssl::stream_base::server);
        Converse(stream, socket.native_handle());
      }
    } catch (const boost::system::system_error&) {
      // This is how a client that has gone shows itself.
    } catch (...) {
      Log::Exception();
    }
    // Tells the client that the connection is over but keeps the descriptor open until the
    // Connection is removed, so the destructor never shuts down a number that has been reused.
    shutdown(socket.native_handle(), SHUT_RDWR);
  }

  template <class Stream>
  void Converse(Stream& stream, int socket) {
    // One buffer serves the whole connection, since a read may already take in the start of the
    // next request.
    for (boost::beast::flat_buffer buffer;;) {
      http::request<http::string_body> message;
      http::read(stream, buffer, message);
      const Reply reply = Answer(ToRequest(message));
      // The handler has the socket for as long as this call runs; once it returns, Serve shuts the
      // socket down.
      if (reply.takeOver) return reply.takeOver(socket);

      const std::size_t size = reply.body.size();
      std::string head = fmt::format("HTTP/1.1 {} \r\nContent-Length: {}\r\n", reply.status, size);
      for (const auto& [name, value] : reply.headers) head += fmt::format("{}: {}\r\n", name, value);
      head += "\r\n";
      asio::write(stream, asio::buffer(head));
      // The head still promises the full size: of a body of 10 bytes, a faulty reply sends 5.
      // `Cut` then ends the connection, while `Stall` goes back to reading and leaves the client
      // waiting for the rest.
      asio::write(stream, asio::buffer(reply.body, reply.fault == Reply::Fault::None ? size : size / 2));
      if (reply.fault == Reply::Fault::Cut) return;
    }
  }

  Reply Answer(const Request& request) {
    Handler handler;
    {
      const std::scoped_lock lock(mutex);
      if (keepsRequests) requests.push_back(request);
      for (const auto& [prefix, each] : routes) {
        // No break, so the last match wins. The handler is copied, so it can run after the lock is
        // released, even if a new route moves the vector's elements.
        if (request.path.starts_with(prefix)) handler = each;
      }
    }
    Reply reply = handler ? handler(request) : Reply{.status = 404};
    if (logsRequests)
      Log::Info("{} {} {}", request.method, request.path, reply.takeOver ? 101 : reply.status);
    return reply;
  }

  asio::io_context io;
  asio::ssl::context tls{asio::ssl::context::tls_server};
  tcp::acceptor acceptor;
  // Read back after binding, so it holds the real port when 0 was asked for.
  const tcp::endpoint endpoint = acceptor.local_endpoint();
  // Empty for a plain server, which is how Serve and url tell the two kinds apart.
  std::string certificate;
  std::mutex mutex;
  std::vector<std::pair<std::string, Handler>> routes;
  std::vector<Request> requests;
  bool keepsRequests = false;
  // Atomic because Answer reads it outside the mutex, unlike `keepsRequests`.
  std::atomic<bool> logsRequests = false;
  // A list, because each thread holds a reference to its Connection, which must not move as others
  // come and go.
  std::list<Connection> connections;
  std::jthread listener;
};

Server::Server(Security security, const ListenAddress& address) : m_State(std::make_unique<State>(address)) {
  if (security == Security::Tls) m_State->certificate = SelfSign(m_State->tls.native_handle());
  // Starts last, since the connection threads read the certificate without a lock.
  m_State->listener = std::jthread([state = m_State.get()] { state->Accept(); });
}

Server::~Server() {
  shutdown(m_State->acceptor.native_handle(), SHUT_RDWR);
  // Joined before the loop below, so that no connection is added while it walks the list.
  // Destroying the state then joins the connection threads.
  m_State->listener.join();
  for (auto& connection : m_State->connections) shutdown(connection.socket.native_handle(), SHUT_RDWR);
}

std::string Server::url() const {
  const asio::ip::address host = m_State->endpoint.address();
  // A URL needs brackets around an IPv6 address, to tell its colons from the one before the port.
  const std::string name = host.is_v6() ? "[" + host.to_string() + "]" : host.to_string();
  return fmt::format("{}://{}:{}", certificate().empty() ? "http" : "https", name, m_State->endpoint.port());
}

const std::string& Server::certificate() const { return m_State->certificate; }

void Server::Route(std::string prefix, Handler handler) {
  const std::scoped_lock lock(m_State->mutex);
  m_State->routes.emplace_back(std::move(prefix), std::move(handler));
}

void Server::Route(std::string prefix, Reply reply) {
  Route(std::move(prefix), [reply = std::move(reply)](const Request&) { return reply; });
}

void Server::KeepRequests() {
  const std::scoped_lock lock(m_State->mutex);
  m_State->keepsRequests = true;
}

std::vector<Request> Server::requests() const {
  const std::scoped_lock lock(m_State->mutex);
  if (!m_State->keepsRequests)
    throw InvalidOperationException("The server keeps requests only once KeepRequests is called.");
  return m_State->requests;
}

void Server::LogRequests() { m_State->logsRequests = true; }

}  // namespace korvane::backend
