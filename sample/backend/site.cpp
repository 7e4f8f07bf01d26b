/*
 * Registers routes for the oldest version, the clock and signed file downloads, and answers
 * discovery probes over UDP. Site makes a new signing key for each instance, gives it out through
 * its settings and checks each download against it, so only URLs signed with those settings are
 * served. DiscoveryResponder needs no HTTP server: it has a socket and a thread of its own.
 */
#include "sample/backend/site.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <poll.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/core/time.h"
#include "korvane/platform/crypto/digest.h"

namespace korvane::backend {
namespace {

constexpr int kKeyBytes = 13;
constexpr int kPollMilliseconds = 20;
/// The one file that is compressed: a catalog names every file, and must arrive within the few seconds that
/// a game gives it, on a slow link too. The other files are downloaded without such a limit.
constexpr std::string_view kCompressedFile = "catalog.json";
/// The gzip format, in zlib's terms.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemoryLevel = 8;

// Expects "sign=<digest>&t=<stamp>", where the digest is the MD5, in hex, of key, path and stamp
// in that order. In "sign=ab&t=5" the mark is at 7, so "5" goes into the digest and "sign=ab" is
// compared. All that follows "&t=" counts as the stamp, so `t` has to come last.
bool IsSigned(const Request& request, const std::string& key) {
  const std::size_t stamp = request.query.find("&t=");
  if (stamp == std::string::npos) return false;
  const Bytes digest =
      Digest::Of(HashType::MD5, AsBytes(key + request.path + request.query.substr(stamp + 3)));
  return request.query.substr(0, stamp) == "sign=" + Encoding::ToHex(digest);
}

/// One entry of an Accept-Encoding header, such as "gzip;q=0.5": its coding in lower case, and whether its
/// weight is above 0.
std::pair<std::string, bool> ReadCoding(std::string_view item) {
  // The minimum turns "not found" into the end of the item, so an entry without parameters is read
  // whole.
  const std::size_t parameters = std::min(item.find(';'), item.size());
  std::string coding;
  for (const char letter : item.substr(0, parameters)) {
    if (letter != ' ' && letter != '\t') coding += static_cast<char>(std::tolower(letter));
  }
  // An entry without a weight is wanted, and "gzip;q=0" is a refusal.
  const std::size_t weight = item.find("q=", parameters);
  return {coding,
          weight == item.npos || std::strtod(std::string(item.substr(weight + 2)).c_str(), nullptr) > 0};
}

/// Whether the client takes gzip: by its name, or else by "*".
bool AcceptsGzip(const Request& request) {
  const auto header = request.headers.find("accept-encoding");
  if (header == request.headers.end()) return false;
  // Kept apart from "*" so that the order of the entries does not matter: "gzip;q=0, *" gives
  // false, while "br, *" gives true. A header that mentions neither gives false.
  std::optional<bool> named;
  std::optional<bool> any;
  for (std::string_view rest = header->second; !rest.empty();) {
    const std::size_t comma = std::min(rest.find(','), rest.size());
    const auto [coding, isWanted] = ReadCoding(rest.substr(0, comma));
    // The minimum keeps the last entry, which has no comma after it, from removing more than is
    // left.
    rest.remove_prefix(std::min(comma + 1, rest.size()));
    if (coding == "gzip" || coding == "x-gzip") named = isWanted;
    if (coding == "*") any = isWanted;
  }
  return named.value_or(any.value_or(false));
}

std::string Gzip(std::string_view text) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    throw InvalidOperationException("zlib cannot start.");
  // With room for the worst case, a single call with Z_FINISH can take the whole text, so any
  // result but Z_STREAM_END is an error.
  std::string packed(deflateBound(&stream, text.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  const int result = deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  // Comes before the check, so that zlib's memory is freed on failure too.
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw InvalidOperationException("zlib cannot compress.");
  return packed;
}

}  // namespace

void ServeGateAndClock(Server& server, const std::string& oldestVersion) {
  server.Route("/serverConfig/appVersion", Reply{.body = oldestVersion});
  // The milliseconds go out as a JSON string, such as {"data": {"t": "1700000000000"}}. The
  // doubled braces are fmt's way to write single ones.
  server.Route("/rest/api3.do", [](const Request&) {
    return Reply{.body =
                     fmt::format(R"({{"data": {{"t": "{}"}}}})", WallClock::current().unixMilliseconds())};
  });
}

Site::Site(Server& server, const std::string& version, std::filesystem::path remoteFolder)
    : m_Settings{.gateUrl = server.url(),
                 .contentBaseUrl = server.url() + "/content/",
                 .contentSigningKey = Encoding::ToHex(SecureRandomBytes(kKeyBytes)),
                 .timeServiceUrl = server.url()} {
  ServeGateAndClock(server, version);
  // Both channels serve the same folder with the same key.
  for (const char* channel : {"release", "preview"}) {
    const std::string root = fmt::format("/content/{}/android/{}/", channel, version);
    // Captures copies, since the handler runs long after the constructor has returned.
    server.Route(root, [root, remoteFolder, key = m_Settings.contentSigningKey](const Request& request) {
      // Comes before the file is looked up, so an unsigned request gets 403 whether or not the
      // file exists.
      if (!IsSigned(request, key)) return Reply{.status = 403};
      const std::string name = request.path.substr(root.size());
      // Only files directly in the folder are served: a name with a slash is refused, and ".." is
      // no regular file.
      if (name.find('/') != std::string::npos || !is_regular_file(remoteFolder / name))
        return Reply{.status = 404};
      std::string body(AsText(Files::ReadBytes(remoteFolder / name)));
      if (name != kCompressedFile) return Reply{.body = std::move(body)};
      // Both forms of the file carry Vary, so that a cache does not hand the compressed one to a
      // client that cannot read it.
      if (!AcceptsGzip(request))
        return Reply{.body = std::move(body), .headers = {{"Vary", "Accept-Encoding"}}};
      return Reply{.body = Gzip(body),
                   .headers = {{"Content-Encoding", "gzip"}, {"Vary", "Accept-Encoding"}}};
    });
  }
}

DiscoveryResponder::DiscoveryResponder() : m_Socket(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
  // The port is left at 0, so bind picks a free one and getsockname writes it back into `address`.
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {inet_addr("127.255.255.255")}};
  socklen_t size = sizeof address;
  auto* any = reinterpret_cast<sockaddr*>(&address);
  if (bind(m_Socket, any, size) != 0 || getsockname(m_Socket, any, &size) != 0) {
    // A constructor that throws gets no destructor call, so the socket has to be closed here.
    close(m_Socket);
    throw IOException("The discovery responder cannot open its port.");
  }
  m_Port = ntohs(address.sin_port);

  m_Thread = std::jthread([socket = m_Socket](const std::stop_token& stop) {
    for (pollfd probe{socket, POLLIN}; !stop.stop_requested();) {
      sockaddr sender{};
      socklen_t senderSize = sizeof sender;
      // The timeout lets the loop notice a stop request within about 20 milliseconds, even when no
      // probe comes.
      if (poll(&probe, 1, kPollMilliseconds) > 0 &&
          recvfrom(socket, nullptr, 0, 0, &sender, &senderSize) >= 0) {
        sendto(socket, "here", 4, 0, &sender, senderSize);
      }
    }
  });
}

DiscoveryResponder::~DiscoveryResponder() {
  // Assigning an empty thread requests the stop and joins. This must come before the close, or the
  // loop could go on using a descriptor that is no longer its own.
  m_Thread = {};
  close(m_Socket);
}

}  // namespace korvane::backend
