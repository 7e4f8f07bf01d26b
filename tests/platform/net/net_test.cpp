/*
 * Tests the HTTP client and UdpClient against plain sockets on the loopback network. The usual
 * path is Listen for a URL, Http::Send to start the request, accept for the server's end of the
 * connection, then a reply written by hand and Await for the response or the exception. Exchange
 * bundles these steps for replies that are sent in one go; tests that depend on pace answer from a
 * jthread while the test thread waits. The fixture holds one server socket at a time.
 */
#include <arpa/inet.h>
#include <poll.h>
#include <zlib.h>

#include <thread>

#include "korvane/platform/core/application.h"
#include "korvane/platform/net/http.h"
#include "korvane/platform/net/udp.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

/// A bare loopback socket, so that a test decides every byte of the reply.
class NetTest : public EngineTest {
 protected:
  ~NetTest() override { close(server); }

  // Closes the socket of the call before, so an earlier URL stops working once this returns. The
  // port is left at 0 for the system to choose, and getsockname then reads which one it took.
  int Open(int type, const char* host = "127.0.0.1") {
    close(server);
    server = socket(AF_INET, type, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {inet_addr(host)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(server, reinterpret_cast<sockaddr*>(&address), &size);
    // From here on the system completes connections by itself, so a client can connect and send
    // before the test calls accept.
    if (type == SOCK_STREAM) listen(server, 1);
    return ntohs(address.sin_port);
  }

  std::string Listen() { return fmt::format("http://127.0.0.1:{}/a?b", Open(SOCK_STREAM)); }

  /// The client's connection, or -1 when none comes in some seconds, as when the request has failed first.
  int Accept() const {
    pollfd waiting{.fd = server, .events = POLLIN};
    return poll(&waiting, 1, 10'000) == 1 ? accept(server, nullptr, nullptr) : -1;
  }

  // Replaces the URL of the request. It reads until the head and the whole body have come, leaving
  // them in sent for the caller to check, and a failed request throws out of the Await at the end.
  HttpResponse Exchange(HttpRequest request, std::string_view reply) {
    request.url = Listen();
    const auto task = Http::Send(request);
    const int peer = accept(server, nullptr, nullptr);
    char buffer[4096];
    for (sent.clear(); !sent.ends_with("\r\n\r\n" + std::string(AsText(request.body)));)
      sent.append(buffer, read(peer, buffer, sizeof buffer));
    // Without MSG_NOSIGNAL, writing to a client that has hung up would raise SIGPIPE and end the
    // test program.
    send(peer, reply.data(), reply.size(), MSG_NOSIGNAL);
    // Closing before the Await is what ends a reply that is shorter than its Content-Length;
    // otherwise the client would go on waiting for the rest.
    close(peer);
    return Await(task);
  }

  int server = -1;
  std::string sent;
};

constexpr std::string_view kHello = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";

TEST_F(NetTest, SendsARequestAndReadsOrStreamsItsReply) {
  // The zero byte in the body shows that the body goes by its size and does not end at a
  // terminator.
  EXPECT_EQ(Exchange({.method = "POST", .headers = {{"X-Key", "1"}}, .body = {'a', 0}}, kHello).text,
            "hello");
  EXPECT_THAT(sent, AllOf(StartsWith("POST /a?b "), HasSubstr("X-Key: 1\r\n")));

  std::string streamed;
  const HttpRequest streaming{.receive = [&](ByteSpan piece) { streamed += AsText(piece); }};
  // The body of an error reply does not go to the receiver: streamed ends up as "hello", without
  // the "no" of this reply.
  EXPECT_EQ(Exchange(streaming, "HTTP/1.1 404 No\r\nContent-Length: 2\r\n\r\nno").status, 404);
  EXPECT_EQ(Exchange(streaming, kHello).text, "");
  EXPECT_EQ(streamed, "hello");
}

TEST_F(NetTest, FailsOnBadRequestsAndOnCutLongOrMissingReplies) {
  EXPECT_THROW(Await(Http::Send({.url = "ftp://127.0.0.1/"})), ArgumentException);
  EXPECT_THROW(Await(Http::Send({.url = Listen(), .headers = {{"A", "b\r\nC: d"}}})), ArgumentException);
  // Four of the five promised bytes arrive. The next case has all five but allows four.
  EXPECT_THROW(Exchange({}, kHello.substr(0, kHello.size() - 1)), IOException);
  EXPECT_THROW(Exchange({.maxBytes = 4}, kHello), IOException);
  // The connection is made, since the socket listens, but nobody accepts or answers it, so the
  // time limit has to end the request.
  EXPECT_THROW(Await(Http::Send({.url = Listen(), .timeoutSeconds = 1})), TimeoutException);
}

TEST_F(NetTest, AnErrorPageIsKeptOnlyAsFarAsItsMessageAndNotReadToItsEnd) {
  constexpr std::size_t kPageBytes = 48 << 20;
  constexpr std::string_view kMessage = "The service is down for repairs.";
  const auto task = Http::Send({.url = Listen()});
  const int peer = accept(server, nullptr, nullptr);
  std::string piece(64 << 10, '.');
  piece.replace(0, kMessage.size(), kMessage);
  // Holds as long as kMostErrorBytes is no more than the 64 KiB of a piece; beyond that, the
  // expected text would be too short.
  const std::string page = piece.substr(0, HttpResponse::kMostErrorBytes);

  // The serving thread writes this without a lock. It is read after the inner block, whose end
  // joins the thread.
  std::size_t served = 0;
  {
    const std::jthread serve([&] {
      const std::string head = fmt::format("HTTP/1.1 500 Down\r\nContent-Length: {}\r\n\r\n", kPageBytes);
      bool isOpen = send(peer, head.data(), head.size(), MSG_NOSIGNAL) > 0;
      while (isOpen && served < kPageBytes) {
        const ssize_t sent = send(peer, piece.data(), piece.size(), MSG_NOSIGNAL);
        isOpen = sent > 0;
        served += isOpen ? sent : 0;
        // The message stands at the start of the page alone; later pieces are dots throughout.
        piece.assign(piece.size(), '.');
      }
      close(peer);
    });
    const HttpResponse response = Await(task);
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.text, page);
  }
  // What the sockets' buffers held when the client hung up, and nothing like the whole page.
  EXPECT_LT(served, kPageBytes / 4);
}

std::string Deflate(std::string_view text) {
  uLongf size = compressBound(text.size());
  std::string packed(size, '\0');
  // Takes size as the room there is and sets it to the bytes written, hence the resize afterwards.
  // The output has the zlib wrapping, which is what HTTP means by "deflate".
  compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
           text.size());
  packed.resize(size);
  return packed;
}

std::string DeflatedReply(std::string_view body) {
  const std::string packed = Deflate(body);
  return fmt::format("HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: {}\r\n\r\n{}",
                     packed.size(), packed);
}

TEST_F(NetTest, AcceptsACompressedReplyAndLimitsWhatItDecodesTo) {
  EXPECT_EQ(Exchange({}, DeflatedReply("hello")).text, "hello");
  EXPECT_THAT(sent, HasSubstr("Accept-Encoding: "));

  // 32 MiB of zeros is some 32 KiB on the wire: the limits count what it becomes.
  const std::string bomb = DeflatedReply(std::string(32 << 20, '\0'));
  EXPECT_LT(bomb.size(), 64 << 10);
  EXPECT_THAT([&] { Exchange({}, bomb); }, ThrowsMessage<IOException>(HasSubstr("too long")));
  std::size_t streamed = 0;
  const HttpRequest streaming{.maxBytes = 1 << 20,
                              .receive = [&](ByteSpan piece) { streamed += piece.size(); }};
  EXPECT_THAT([&] { Exchange(streaming, bomb); }, ThrowsMessage<IOException>(HasSubstr("too long")));
  // The receiver has never been handed more than the limit of 1 MiB, so the check comes before a
  // piece is passed on.
  EXPECT_LE(streamed, std::size_t{1} << 20);
}

// Twenty ticks of 100 ms make a trickle last 2 s, longer than the 1 s after which a stalled
// transfer is to fail.
constexpr int kTicks = 20;
constexpr auto kTick = std::chrono::milliseconds(100);

TEST_F(NetTest, AReplyThatTricklesBelowTheFloorFailsAndASlowOneArrives) {
  struct Trickle {
    const char* what;
    std::size_t bytesPerTick;
    /// Sent at once, before the trickle.
    std::size_t burst = 0;
    int status = 200;
    int stallSeconds = 1;
  };
  // The flag says whether the reply arrives. With ten ticks a second, 205 bytes a tick are 2,050
  // bytes a second; a stallSeconds of 0 turns the rule off.
  const std::pair<Trickle, bool> cases[] = {
      {{"20 bytes a second, as a server that holds its client", 2}, false},
      {{"1,000 bytes a second, just below the floor", 100}, false},
      {{"2 KiB a second", 205}, true},
      {{"5 KiB a second, as the slowest mobile data", 512}, true},
      // Keeping up the pace once does not keep a transfer alive for good.
      {{"64 KiB at once, then 20 bytes a second", 2, 64 << 10}, false},
      {{"an error page at 1.5 KiB a second", 154, 0, 500}, true},
      {{"20 bytes a second, without the rule", 2, 0, 200, 0}, true},
  };
  for (const auto& [trickle, arrives] : cases) {
    SCOPED_TRACE(trickle.what);
    const auto task = Http::Send({.url = Listen(), .stallSeconds = trickle.stallSeconds});
    const int peer = Accept();
    const std::size_t length = trickle.burst + trickle.bytesPerTick * kTicks;
    const std::jthread serve([peer, trickle, length] {
      const std::string head = fmt::format("HTTP/1.1 {} No\r\nContent-Length: {}\r\n\r\n{}", trickle.status,
                                           length, std::string(trickle.burst, 'b'));
      const std::string piece(trickle.bytesPerTick, 't');
      bool isOpen = send(peer, head.data(), head.size(), MSG_NOSIGNAL) > 0;
      // Ends early once the client has given up, as sending then fails; the thread is joined at
      // the end of the round, before the next Listen.
      for (int tick = 0; isOpen && tick < kTicks; ++tick) {
        std::this_thread::sleep_for(kTick);
        isOpen = send(peer, piece.data(), piece.size(), MSG_NOSIGNAL) > 0;
      }
      close(peer);
    });
    if (arrives) {
      const HttpResponse response = Await(task);
      EXPECT_EQ(response.status, trickle.status);
      EXPECT_EQ(response.text.size(), length);
    } else {
      EXPECT_THAT([&] { Await(task); }, ThrowsMessage<TimeoutException>("Timeout was reached"));
    }
  }
}

TEST_F(NetTest, AnUploadKeepsItsRequestAliveAsItGoes) {
  // No byte of the reply comes for 3 seconds, while the server takes the body at 2 MiB a second; then it
  // takes the rest and answers. The pace counts the body as the socket takes it, so the upload must be
  // faster than the socket's buffers take at once, a few megabytes here, to be seen going on.
  constexpr std::size_t kPiece = 200 << 10;
  const Bytes body(32 << 20, 'u');
  const auto task = Http::Send({.url = Listen(), .method = "POST", .body = body, .stallSeconds = 1});
  const int peer = accept(server, nullptr, nullptr);
  const std::jthread serve([peer, size = body.size()] {
    std::string head;
    // Read byte by byte so that nothing of the body is swallowed with the head, as taken counts
    // the body from its first byte.
    for (char byte = 0; !head.ends_with("\r\n\r\n") && read(peer, &byte, 1) == 1;) head += byte;
    constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    // A client that asks this may hold its body back until it is told to go on.
    if (head.find("Expect: 100-continue") != head.npos)
      send(peer, kContinue.data(), kContinue.size(), MSG_NOSIGNAL);
    std::vector<char> buffer(kPiece);
    std::size_t taken = 0;
    for (int tick = 0; tick < 30; ++tick) {
      std::this_thread::sleep_for(kTick);
      // A failed read gives -1, which must not be added to the unsigned count. The 30 reads take
      // at most 30 * 200 KiB, some 6 MiB of the 32.
      taken += std::max<ssize_t>(read(peer, buffer.data(), buffer.size()), 0);
    }
    // The body is read to its end before the answer: closing a socket with unread data resets the
    // connection, and the reply could be lost.
    for (ssize_t got = 1; taken < size && got > 0; taken += got)
      got = read(peer, buffer.data(), buffer.size());
    send(peer, kHello.data(), kHello.size(), MSG_NOSIGNAL);
    close(peer);
  });
  EXPECT_EQ(Await(task).text, "hello");
}

/// A compressed body of empty blocks, for some seconds or until the client hangs up: 40 KiB a second on
/// the wire, and not one byte once decoded.
void SendBlocksOfNothing(int peer, int status) {
  // The lengths are spelled out because the bytes include zeros, at which a plain string would
  // end.
  constexpr std::string_view kGzipHeader("\x1f\x8b\x08\0\0\0\0\0\0\xff", 10);
  constexpr std::string_view kEmptyBlock("\0\0\0\xff\xff", 5);
  std::string piece;
  while (piece.size() < (4 << 10)) piece += kEmptyBlock;
  const std::string head =
      fmt::format("HTTP/1.1 {} No\r\nContent-Encoding: gzip\r\n\r\n{}", status, kGzipHeader);
  bool isOpen = send(peer, head.data(), head.size(), MSG_NOSIGNAL) > 0;
  // Sixty ticks are 6 s, well past the stall limit of 1 s that the requests set.
  for (int tick = 0; isOpen && tick < 60; ++tick) {
    std::this_thread::sleep_for(kTick);
    isOpen = send(peer, piece.data(), piece.size(), MSG_NOSIGNAL) > 0;
  }
  close(peer);
}

TEST_F(NetTest, AReplyThatDecodesToNothingStallsAsASilentOneDoes) {
  const std::pair<const char*, std::function<void(int)>> servers[] = {
      {"silent",
       [](int peer) {
         char buffer[4096];
         // Waits without answering until the client hangs up, so that the connection stays open
         // and silence is all the client gets.
         while (recv(peer, buffer, sizeof buffer, 0) > 0) {
         }
         close(peer);
       }},
      {"nothing", [](int peer) { SendBlocksOfNothing(peer, 200); }},
      {"an error page of nothing", [](int peer) { SendBlocksOfNothing(peer, 404); }},
  };
  for (const auto& [what, serve] : servers) {
    for (const bool isBlocking : {false, true}) {
      SCOPED_TRACE(fmt::format("{}{}", what, isBlocking ? ", blocking" : ""));
      const HttpRequest request{.url = Listen(), .stallSeconds = 1};
      // SendBlocking keeps the test thread busy, so accepting has to happen on another thread,
      // started first.
      const std::jthread serving([&] { serve(accept(server, nullptr, nullptr)); });
      EXPECT_THAT([&] { isBlocking ? Http::SendBlocking(request) : Await(Http::Send(request)); },
                  ThrowsMessage<TimeoutException>("Timeout was reached"));
    }
  }
}

constexpr auto kQuitAfter = std::chrono::milliseconds(300);

TEST_F(NetTest, ABlockingRequestGivesUpSoonOnceTheGameIsToQuitAndLaterOnesAreNotSent) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Application::AddQuitCheck([start] { return Clock::now() - start > kQuitAfter; });
  // The server takes the connection and never answers, and the request would wait 30 s for it.
  const HttpRequest request{.url = Listen()};
  EXPECT_THAT([&] { Http::SendBlocking(request); }, ThrowsMessage<IOException>(HasSubstr("quitting")));
  // Allows 1.5 s on top of the 300 ms at which the check turns true, far less than the request's
  // own 30 s.
  EXPECT_LT(Clock::now() - start, kQuitAfter + std::chrono::milliseconds(1500));
  EXPECT_TRUE(Application::isQuitting());

  // Quitting lasts, so the same request now fails within 100 ms, and the log tells "not sent" from
  // "given up".
  const Clock::time_point again = Clock::now();
  EXPECT_THAT([&] { Http::SendBlocking(request); }, ThrowsMessage<IOException>(HasSubstr("quitting")));
  EXPECT_LT(Clock::now() - again, std::chrono::milliseconds(100));
  EXPECT_THAT(Logged(LogType::Log), ElementsAre(HasSubstr("is given up, since the game is quitting"),
                                                HasSubstr("is not sent, since the game is quitting")));
}

TEST_F(NetTest, ABroadcastIsAnswered) {
  const UdpClient client;
  // Open runs while the arguments are worked out, so the socket is bound before the datagram
  // leaves.
  client.Send("127.255.255.255", Open(SOCK_DGRAM, "127.255.255.255"), {});
  sockaddr from{};
  socklen_t size = sizeof from;
  // An empty datagram is received as 0 and a failure as -1. The call is made for the sender's
  // address, without which no answer could be sent.
  ASSERT_EQ(recvfrom(server, nullptr, 0, 0, &from, &size), 0);
  sendto(server, "hi", 2, 0, &from, size);
  const Datagram answer = Await(client.Receive());
  // The answer comes from another address than the one sent to, and the client must still take it.
  EXPECT_EQ(answer.address, "127.0.0.1");
  EXPECT_EQ(AsText(answer.payload), "hi");
}

}  // namespace
}  // namespace korvane::test
