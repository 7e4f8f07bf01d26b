#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korvane::backend {

struct Request {
  std::string method;
  std::string path;
  std::string query;
  /// By lower-case name.
  std::map<std::string, std::string> headers;
  std::string body;
  /// The request line and the headers, as a WebSocket handshake needs them.
  std::string head;
};

struct Reply {
  /// Both send half of the body. `Cut` then hangs up, and `Stall` waits for the client to.
  enum class Fault { None, Cut, Stall };

  int status = 200;
  std::string body;
  /// Sent with the status and the body's length, such as {"Content-Encoding", "gzip"}.
  std::vector<std::pair<std::string, std::string>> headers;
  Fault fault = Fault::None;
  /// For an upgrade: gets the socket in place of any reply being sent, and must not close it. The socket
  /// is shut down when the server ends. Not for TLS.
  std::function<void(int socket)> takeOver;
};

/// Where a server listens.
struct ListenAddress {
  /// An address of 127.0.0.0/8, or ::1.
  std::string host = "127.0.0.1";
  /// 0 for a free one.
  int port = 0;
};

/// An HTTP server for development, on a loopback address. Each connection has a thread of its own.
class Server {
 public:
  enum class Security { Plain, Tls };
  using Handler = std::function<Reply(const Request&)>;

  /// Throws `ArgumentException` for an address that is not a loopback one, and `IOException` when it cannot
  /// listen there.
  explicit Server(Security security = Security::Plain, const ListenAddress& address = {});
  ~Server();

  /// Such as "http://127.0.0.1:40123", or "http://[::1]:8080".
  std::string url() const;
  /// The self-signed certificate for 127.0.0.1 that a TLS server made at its start, as PEM.
  const std::string& certificate() const;

  /// Serves the paths that begin with `prefix`. The latest route that matches wins.
  void Route(std::string prefix, Handler handler);
  void Route(std::string prefix, Reply reply);

  /// Keeps each request from now on, for `requests`. For tests: a server that runs for long keeps none.
  void KeepRequests();
  /// Every request since `KeepRequests`. Throws `InvalidOperationException` when the server keeps none.
  std::vector<Request> requests() const;

  /// Logs a line for each request from now on: its method, its path and the status of the answer, which is
  /// 101 for an upgrade.
  void LogRequests();

 private:
  struct State;
  std::unique_ptr<State> m_State;
};

}  // namespace korvane::backend
