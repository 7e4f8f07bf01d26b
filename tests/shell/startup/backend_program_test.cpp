#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <nlohmann/json.hpp>

#include "korvane/online/client/game_client.h"
#include "korvane/online/client/lobby_client.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/net/http.h"
#include "korvane/shell/startup/version_check.h"
#include "tests/shell/startup/start_up_test.h"

namespace korvane::test {
namespace {

using backend::Reply;

constexpr int kStartMilliseconds = 30'000;

/// The sample's backend, run alone as a new game's developer runs it, on a free port of 127.0.0.1.
class BackendProgram {
 public:
  explicit BackendProgram(const std::string& oldestVersion) {
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) throw IOException("There is no pipe for the backend.");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    const char* argv[] = {KORVANE_BACKEND,       "--listen", "127.0.0.1:0", "--oldest-version",
                          oldestVersion.c_str(), nullptr};
    const int error =
        posix_spawn(&m_Pid, KORVANE_BACKEND, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (error == 0) m_Line = ReadLine(output[0]);
    close(output[0]);
    if (error != 0) throw IOException("The backend did not start.");
  }

  ~BackendProgram() {
    if (m_Pid != 0) Stop(SIGKILL);
  }

  /// What it printed once it listened.
  const std::string& line() const { return m_Line; }

  /// Its exit status, or -1 when the signal ended it.
  int Stop(int signal) {
    kill(std::exchange(m_Pid, 0), signal);
    int status = 0;
    wait(&status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  static std::string ReadLine(int file) {
    std::string line;
    for (char letter = 0; !line.ends_with('\n'); line += letter) {
      pollfd ready{file, POLLIN};
      if (poll(&ready, 1, kStartMilliseconds) != 1 || read(file, &letter, 1) != 1) break;
    }
    return line;
  }

  pid_t m_Pid = 0;
  std::string m_Line;
};

using BackendProgramTest = StartUpTest;

TEST_F(BackendProgramTest, LetsTheOldestVersionPlayAndSignsInAGameOfItsOwn) {
  BackendProgram program("1.0.0");
  ASSERT_THAT(program.line(), testing::MatchesRegex("Listening on http://127\\.0\\.0\\.1:[0-9]+\n"));
  const std::string& line = program.line();
  const std::string url = line.substr(line.find("http"), line.size() - 1 - line.find("http"));

  // A game is parked at the window of an update that it needs, from the in-process gate, to have a screen.
  server.Route(kGate, Reply{.body = "2.0"});
  StartGame();
  WaitForWindow();
  app.deployment.gateUrl = url;
  const std::pair<const char*, bool> versions[] = {
      {"0.9.9", false}, {"1.0", false}, {"1.0.0", true}, {"1.2", true}};
  for (const auto& [installed, mayPlay] : versions) {
    app.version = installed;
    Application::Configure(app);
    EXPECT_EQ(Await(VersionCheck::MayGoOn()), mayPlay) << installed;
  }

  const HttpResponse signIn =
      Await(Http::Send({.url = url + "/signIn", .method = "POST", .timeoutSeconds = 5}));
  const auto token = nlohmann::json::parse(signIn.text).at("data").at("token").get<std::string>();
  const auto client = std::make_shared<GameClient>();
  EXPECT_EQ(Await(client->ConnectAsync(url, token)), Response::FromSuccess("游戏服务器连接成功"));
  EXPECT_THAT(client->uid(), StartsWith("guest-"));
  const auto lobby = std::make_shared<LobbyClient>();
  EXPECT_EQ(Await(lobby->ConnectAsync(url, token)), Response::FromSuccess("大厅服务器连接成功"));

  EXPECT_EQ(program.Stop(SIGTERM), 0);
}

TEST_F(BackendProgramTest, RefusesAnAddressOfAnotherMachine) {
  const std::string command = fmt::format("'{}' --listen 0.0.0.0:0 --oldest-version 1.0.0 2>'{}'",
                                          KORVANE_BACKEND, (tempFolder / "error").string());
  const int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  EXPECT_THAT(Files::ReadText(tempFolder / "error"),
              testing::MatchesRegex("korvane-backend: 0\\.0\\.0\\.0 is not a loopback address: [^\n]*\n"));
}

}  // namespace
}  // namespace korvane::test
