/*
 * Runs the backend as a process of its own and judges it from outside: by the line it prints, its
 * answers over HTTP, its log and its exit status. The process class starts it and blocks until a
 * first line or the end of its output; Stop or Wait then reaps it. One test connects game and
 * lobby clients to it, the other hands it flags that it must refuse. Both read the error file
 * after the process has ended, so that the text is complete.
 */
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <thread>

#include "korvane/online/client/game_client.h"
#include "korvane/online/client/lobby_client.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/net/http.h"
#include "korvane/shell/startup/version_check.h"
#include "tests/shell/startup/start_up_test.h"

namespace korvane::test {
namespace {

using backend::Reply;

// Limits the wait for a byte of output and, counted in rounds of at least one millisecond, the
// wait for the end of the process.
constexpr int kStartMilliseconds = 30'000;

/// The sample's backend, run alone as a new game's developer runs it. Its standard error goes to a file, and
/// it is killed at the end should it still run.
class BackendProgram {
 public:
  BackendProgram(const std::vector<std::string>& flags, const std::filesystem::path& errors) {
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) throw IOException("There is no pipe for the backend.");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // Truncating lets the cases of one test share a path without reading each other's errors.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     S_IRUSR | S_IWUSR);
    std::vector<const char*> argv{KORVANE_BACKEND};
    for (const std::string& flag : flags) argv.push_back(flag.c_str());
    argv.push_back(nullptr);
    const int error =
        posix_spawn(&m_Pid, KORVANE_BACKEND, &actions, nullptr, const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the writing end must go before the read below. While it is open, a
    // backend that ends without a word gives no end of file, and ReadLine waits out its limit.
    close(output[1]);
    if (error == 0) m_Line = ReadLine(output[0]);
    close(output[0]);
    // Thrown last, with both ends closed, because the destructor does not run for a constructor
    // that throws.
    if (error != 0) throw IOException("The backend did not start.");
  }

  ~BackendProgram() {
    // Zero says that the process has been reaped. Passed to kill, it would signal the test's own
    // process group.
    if (m_Pid != 0) Stop(SIGKILL);
  }

  /// What it printed once it listened. Empty when it ended first.
  const std::string& line() const { return m_Line; }

  /// Its exit status, or -1 when the signal ended it.
  int Stop(int signal) {
    kill(m_Pid, signal);
    return Wait();
  }

  /// Its exit status once it has ended by itself. It is killed, and -1 given, when it takes longer than a
  /// start may take.
  int Wait() {
    int status = 0;
    for (int waited = 0; waitpid(m_Pid, &status, WNOHANG) == 0; ++waited) {
      // Equality sends the signal once; the loop then goes on until waitpid has reaped the
      // process.
      if (waited == kStartMilliseconds) kill(m_Pid, SIGKILL);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_Pid = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  static std::string ReadLine(int file) {
    std::string line;
    // A letter is added after its round, so a break leaves it out, and what came before it is
    // returned without a newline.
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
  BackendProgram program({"--listen", "127.0.0.1:0", "--oldest-version", "1.0.0"}, tempFolder / "log");
  ASSERT_THAT(program.line(), testing::MatchesRegex("Listening on http://127\\.0\\.0\\.1:[0-9]+\n"));
  const std::string& line = program.line();
  // Cuts the URL out from "http" up to the newline. For a port of 8080 the line has 35 characters
  // and the URL starts at 13, which leaves 35 - 1 - 13 = 21.
  const std::string url = line.substr(line.find("http"), line.size() - 1 - line.find("http"));

  // A game is parked at the window of an update that it needs, from the in-process gate, to have a screen.
  server.Route(kGate, Reply{.body = "2.0"});
  StartGame();
  WaitForWindow();
  app.deployment.gateUrl = url;
  // Against 1.0.0, "1.0" is lower because it lacks a part, even though that part is 0. "1.2" lacks
  // it too, but its second part has decided already.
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
  Await(Http::Send({.url = url + "/nothing", .timeoutSeconds = 5}));

  // Zero means that the backend caught the signal and ended by itself, as a death by the signal
  // would give -1.
  EXPECT_EQ(program.Stop(SIGTERM), 0);
  const std::string log = Files::ReadText(tempFolder / "log");
  for (const char* request : {"GET /serverConfig/appVersion 200", "POST /signIn 200", "GET /connect 200",
                              "GET /room 101", "GET /nothing 404"}) {
    EXPECT_THAT(log, HasSubstr(fmt::format("[Log] {}\n", request)));
  }
}

TEST_F(BackendProgramTest, RefusesFlagsThatAGameCouldNotUseAndSaysWhatItTakes) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--listen", "0.0.0.0:0"},
       "0.0.0.0 is not a loopback address: the backend is for development, and listens on this machine only "
       "(127.0.0.0/8, such as 127.0.0.1, or ::1)."},
      {{"--listen", "::1"},
       "--listen: expected an IPv6 address in brackets before its port, such as [::1]:8080, and not \"::1\""},
      {{"--listen", "[::1]"},
       "--listen: expected an IPv6 address in brackets before its port, such as [::1]:8080, and not "
       "\"[::1]\""},
      {{"--listen", "localhost:8080"},
       "--listen: expected an IP address, such as 127.0.0.1:8080 for localhost, and not \"localhost:8080\""},
      {{"--listen", "127.0.0.1"},
       "--listen: expected an address and a port, such as 127.0.0.1:8080, and not \"127.0.0.1\""},
      {{"--oldest-version", "1.99999999999"},
       "--oldest-version: expected two to four numbers below 2147483648 with dots between them, such as "
       "1.0.0, "
       "and not \"1.99999999999\""},
  };
  for (const auto& [flags, error] : cases) {
    SCOPED_TRACE(flags.back());
    // The refused flag repeats one that is valid here, so the test also shows that a later value
    // is not ignored.
    std::vector<std::string> all = {"--listen", "127.0.0.1:0", "--oldest-version", "1.0.0"};
    all.insert(all.end(), flags.begin(), flags.end());
    BackendProgram program(all, tempFolder / "error");
    ASSERT_EQ(program.line(), "");
    EXPECT_EQ(program.Wait(), 1);
    EXPECT_EQ(Files::ReadText(tempFolder / "error"), "korvane-backend: " + error + "\n");
  }
}

}  // namespace
}  // namespace korvane::test
