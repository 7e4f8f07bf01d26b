#include "korvane/online/services/lan_server_discovery.h"

#include "korvane/online/protobuf/task_extensions.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/net/udp.h"

namespace korvane {

Task<std::string> LanServerDiscovery::DiscoveryAsync(int port, std::string fallbackLanServerIp) {
  constexpr double kPatienceSeconds = 5;
  const UdpClient client;
  try {
    client.Send(UdpClient::broadcastAddress, port, {});
  } catch (const IOException&) {
    // A probe that cannot leave is a probe that nobody answers.
  }

  try {
    const Datagram answer = co_await TaskExtensions::Timeout(client.Receive(), kPatienceSeconds);
    Log::Info("内网服务器检索成功 IP：{}", answer.address);
    co_return answer.address;
  } catch (const TimeoutException&) {
    Log::Info("检索内网服务器超时");
  } catch (...) {
    Log::Info("检索内网服务器失败 {}", Errors::Message());
  }
  co_return fallbackLanServerIp;
}

}  // namespace korvane
