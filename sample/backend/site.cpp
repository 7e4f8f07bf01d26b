#include "sample/backend/site.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <poll.h>
#include <unistd.h>

#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/core/time.h"
#include "korvane/platform/crypto/digest.h"

namespace korvane::backend {
namespace {

constexpr int kKeyBytes = 13;
constexpr int kPollMilliseconds = 20;

bool IsSigned(const Request& request, const std::string& key) {
  const std::size_t stamp = request.query.find("&t=");
  if (stamp == std::string::npos) return false;
  const Bytes digest =
      Digest::Of(HashType::MD5, AsBytes(key + request.path + request.query.substr(stamp + 3)));
  return request.query.substr(0, stamp) == "sign=" + Encoding::ToHex(digest);
}

}  // namespace

void ServeGateAndClock(Server& server, const std::string& oldestVersion) {
  server.Route("/serverConfig/appVersion", Reply{.body = oldestVersion});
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
  for (const char* channel : {"release", "preview"}) {
    const std::string root = fmt::format("/content/{}/android/{}/", channel, version);
    server.Route(root, [root, remoteFolder, key = m_Settings.contentSigningKey](const Request& request) {
      if (!IsSigned(request, key)) return Reply{.status = 403};
      const std::string name = request.path.substr(root.size());
      if (name.find('/') != std::string::npos || !is_regular_file(remoteFolder / name))
        return Reply{.status = 404};
      return Reply{.body = std::string(AsText(Files::ReadBytes(remoteFolder / name)))};
    });
  }
}

DiscoveryResponder::DiscoveryResponder() : m_Socket(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {inet_addr("127.255.255.255")}};
  socklen_t size = sizeof address;
  auto* any = reinterpret_cast<sockaddr*>(&address);
  if (bind(m_Socket, any, size) != 0 || getsockname(m_Socket, any, &size) != 0) {
    close(m_Socket);
    throw IOException("The discovery responder cannot open its port.");
  }
  m_Port = ntohs(address.sin_port);

  m_Thread = std::jthread([socket = m_Socket](const std::stop_token& stop) {
    for (pollfd probe{socket, POLLIN}; !stop.stop_requested();) {
      sockaddr sender{};
      socklen_t senderSize = sizeof sender;
      if (poll(&probe, 1, kPollMilliseconds) > 0 &&
          recvfrom(socket, nullptr, 0, 0, &sender, &senderSize) >= 0) {
        sendto(socket, "here", 4, 0, &sender, senderSize);
      }
    }
  });
}

DiscoveryResponder::~DiscoveryResponder() {
  m_Thread = {};
  close(m_Socket);
}

}  // namespace korvane::backend
