#pragma once

#include <filesystem>
#include <string>
#include <thread>

#include "korvane/platform/core/application.h"
#include "sample/backend/server.h"

namespace korvane::backend {

/// Stands in for the gate, which answers with `oldestVersion` as the oldest version that may play, and for
/// the time service, which answers with this machine's clock.
void ServeGateAndClock(Server& server, const std::string& oldestVersion);

/// Stands in for what a game needs to start: the gate, the time service and the content-delivery service.
class Site {
 public:
  /// Serves the files of `remoteFolder` as the content of the application version `version`, which the gate
  /// also gives as the current one. A request with a wrong signature gets 403. `catalog.json` goes compressed
  /// with gzip to a client whose Accept-Encoding takes it.
  Site(Server& server, const std::string& version, std::filesystem::path remoteFolder);

  /// What points a game here, with the signing key that was made for this run.
  const DeploymentSettings& settings() const { return m_Settings; }

 private:
  DeploymentSettings m_Settings;
};

/// Answers the LAN discovery probes that are broadcast to 127.255.255.255.
class DiscoveryResponder {
 public:
  /// Takes a free port.
  DiscoveryResponder();
  ~DiscoveryResponder();

  int port() const { return m_Port; }

 private:
  const int m_Socket;
  int m_Port = 0;
  std::jthread m_Thread;
};

}  // namespace korvane::backend
