#pragma once

#include <map>
#include <string>

#include "korvane/platform/async/task.h"

namespace korvane::platform {

struct HttpRequest {
  std::string url;
  std::string method = "GET";
  std::map<std::string, std::string> headers;
  Bytes body;
  /// For the whole exchange; 0 sets no limit.
  int timeoutSeconds = 0;
  /// How long it may take to connect, or go on at less than 1 KiB a second, before it fails with
  /// `TimeoutException`. The pace counts the reply's body as decoded, an error's page too, and the
  /// request's body as it is sent, that is as the connection's socket takes it, which may be megabytes at
  /// once: a compressed reply that goes on sending blocks that decode to nothing stalls as a silent server
  /// does. 0 turns the pace off, and leaves connecting to the library's own bound of 300 seconds, or to
  /// `timeoutSeconds` when that is shorter.
  int stallSeconds = 30;
  /// A longer successful reply is cut off, and fails. It counts the bytes as decoded, since requests accept
  /// compressed replies.
  std::size_t maxBytes = 16 << 20;
  /// Takes the pieces of a successful reply in place of `HttpResponse::text`, to write them to a file or to
  /// count them. It runs on the network thread, and what it throws fails the request.
  std::function<void(ByteSpan)> receive;
};

struct HttpResponse {
  /// As much of an error's page as is kept: the transfer stops there, and the reply is not failed for it.
  static constexpr std::size_t kMostErrorBytes = 4 << 10;

  int status = 0;
  /// The body, decoded. For a status that is no success, at most its first `kMostErrorBytes`.
  std::string text;

  bool isSuccess() const { return status >= 200 && status < 300; }
};

/// Text from a server, such as a refusal's message, made as short as an error's page is kept, where it
/// enters: longer text keeps its first `HttpResponse::kMostErrorBytes` bytes, up to the end of a UTF-8
/// character, and then tells its whole length, as in "… (15728640 bytes in all)".
std::string CutServerText(std::string text);

/// The HTTP client. It works on a thread of its own, and its tasks end on the main one.
class Http {
 public:
  /// Gives the server's reply, whatever its status; redirects are not followed. Fails with
  /// `TimeoutException`, with `IOException` when no whole reply came, and with `FormatException` or
  /// `ArgumentException` for a URL that is not http or https, or a line break in a header.
  static Task<HttpResponse> Send(HttpRequest request);

  /// The same, holding up the main thread. No frame runs meanwhile.
  static HttpResponse SendBlocking(HttpRequest request);
};

}  // namespace korvane::platform
