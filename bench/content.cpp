// content_download: a first install from a server on this machine, against curl and sha256sum.

#include "korvane/platform/content/content.h"

#include <fmt/core.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "bench/harness.h"
#include "korvane/platform/content/catalog.h"
#include "korvane/platform/content/packer.h"
#include "korvane/platform/core/application.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/core/loop.h"
#include "korvane/platform/crypto/digest.h"
#include "sample/backend/server.h"

namespace korvane::bench {
namespace {

namespace fs = std::filesystem;

// With the total below, this makes 400,000 bytes a file.
constexpr int kFiles = 500;
constexpr std::int64_t kTotalBytes = 200'000'000;
// This is less than a sixth of the download, so a client that held all the files in memory at once
// would go over it.
constexpr std::int64_t kMostMemoryGrowth = 32'000'000;
/// A download goes on from file to file in the frame loop, so it is timed at a game's real pace.
constexpr std::chrono::duration<float> kFrame(1.0f / 60);

// The first two numbers in `statm` are the mapped and the resident size. Both count pages, hence
// the factor.
std::int64_t ResidentBytes() {
  std::int64_t mapped = 0;
  std::int64_t resident = 0;
  std::ifstream("/proc/self/statm") >> mapped >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// Linux gives `ru_maxrss` in kilobytes. It is the highest value since the process started and
// never falls, and with `RUSAGE_SELF` it leaves out child processes such as the server and curl.
std::int64_t PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss * 1024;
}

/// Serves a folder from a process of its own, so that its memory does not count as ours.
class ServerProcess {
 public:
  explicit ServerProcess(const fs::path& folder) {
    int line[2];
    // A packet socket keeps message bounds, so the URL arrives whole in one read. Close-on-exec
    // keeps the line out of the shells started later; a copy held there would keep it open after
    // the parent closes its end.
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, line) != 0 || (m_Child = fork()) < 0)
      throw IOException("Cannot start the server.");
    // The child sees `m_Child` as 0 and takes `line[1]`; the parent takes `line[0]`. Each closes
    // the other end, or the child would hold the parent's end open itself and never see the line
    // close.
    m_Line = line[m_Child == 0];
    close(line[m_Child != 0]);
    // `Serve` does not return, so what follows runs in the parent alone.
    if (m_Child == 0) Serve(folder);

    // One byte is left unread in the zeroed array, so the text is always terminated.
    char url[64]{};
    if (read(m_Line, url, sizeof url - 1) <= 0) throw IOException("The server did not start.");
    m_Url = url;
  }

  // Closing comes first: it ends the child's blocking read, and without that the wait would not
  // return.
  ~ServerProcess() {
    close(m_Line);
    waitpid(m_Child, nullptr, 0);
  }

  const std::string& url() const { return m_Url; }

 private:
  /// Tells its URL, and ends when the other end of the line is closed.
  [[noreturn]] void Serve(const fs::path& folder) const noexcept {
    backend::Server server;
    server.Route("/", [folder](const backend::Request& request) {
      // The leading slash has to go, because appending an absolute path to `folder` would replace
      // it: "/abc" becomes `folder / "abc"`.
      return backend::Reply{.body = std::string(AsText(Files::ReadBytes(folder / request.path.substr(1))))};
    });
    char unused = 0;
    const std::string url = server.url();
    // The read blocks until the parent closes its end, then gives 0. `_exit` skips the exit
    // handlers and the flushing of buffers that the fork copied from the parent.
    _exit(write(m_Line, url.data(), url.size()) < 0 || read(m_Line, &unused, 1) < 0);
  }

  pid_t m_Child = 0;
  int m_Line = -1;
  std::string m_Url;
};

/// The packed files and their server, in a temporary folder.
class Delivery {
 public:
  // The server member is already running when this body starts. That works because it opens a file
  // when a request comes, not at its start.
  Delivery() {
    Files::CreateFolder(m_Folder / "source/remote");
    // Random bytes make the files differ from one another, so their hashes do too, and leave
    // nothing for compression to gain.
    for (int i = 0; i < kFiles; ++i)
      Files::Write(m_Folder / fmt::format("source/remote/{}.bytes", i),
                   SecureRandomBytes(kTotalBytes / kFiles));
    Packer::Pack(m_Folder / "source", m_Folder);
    fs::remove_all(m_Folder / "source");

    Application::Configure({.dataFolder = m_Folder / "data"});
    Content::remoteLoadPath = [url = m_Server.url()] { return url; };
    WriteReferenceLists();
    // This is read last, so that what the setup leaves resident is not counted as growth.
    m_MemoryBefore = ResidentBytes();
  }

  ~Delivery() {
    fmt::print(stderr, "content_download: memory grew by {:.1f} MB\n",
               static_cast<double>(memoryGrowth()) / 1e6);
    Application::Shutdown();
    fs::remove_all(m_Folder);
  }

  void TimeOurs(benchmark::State& state) const {
    for (auto _ : state) {
      Empty(state);
      Content::setRuntimePath(m_Folder / "packaged");
      const auto download = Content::DownloadDependenciesAsync(Content::resourceLocators().front().keys);
      // `due` moves on by 16,667 microseconds a frame from a fixed start. A slow frame thus
      // shortens the next sleep instead of delaying all later frames.
      for (auto due = std::chrono::steady_clock::now(); !download.task.isDone(); Loop::Step(kFrame.count()))
        std::this_thread::sleep_until(due += std::chrono::round<std::chrono::microseconds>(kFrame));
      download.task.result();
    }
    // This checks the files of the last pass, outside the loop, so the time of `sha256sum` is not
    // added to ours. The reference runs it inside its loop.
    if (!Shell(kVerify)) state.SkipWithError("The files differ.");
    if (memoryGrowth() >= kMostMemoryGrowth) state.SkipWithError("Memory grew by 32 MB or more.");
  }

  void TimeReference(benchmark::State& state) const {
    for (auto _ : state) {
      Empty(state);
      // The paths are relative to the cache folder that `Empty` enters: from `data/content`,
      // `../../urls` is `urls` in the temporary folder. `--fail` turns an HTTP error into a failed
      // exit status.
      if (Shell("curl --parallel --silent --no-progress-meter --fail --noproxy '*' --config ../../urls") &&
          Shell(kVerify))
        continue;
      return state.SkipWithError("curl or sha256sum failed.");
    }
  }

 private:
  static constexpr auto kVerify = "sha256sum --check --status ../../sums";

  static fs::path MakeTempFolder() {
    // `mkdtemp` replaces the six X's in place, so it needs a string that it may write to.
    std::string folder = fs::temp_directory_path() / "korvane-bench-XXXXXX";
    if (!mkdtemp(folder.data())) throw IOException("Cannot create " + folder);
    return folder;
  }

  void WriteReferenceLists() const {
    std::string urls;
    std::string sums;
    for (const fs::path& file : fs::directory_iterator(m_Folder / "remote")) {
      const std::string name = file.filename();
      // A packed file is named by its hash, so the name serves below as both digest and file name.
      // Anything else in the folder is left out of both lists.
      if (!Catalog::IsHash(name)) continue;
      urls += fmt::format("url = {}/{}\nremote-name\n", m_Server.url(), name);
      sums += fmt::format("{0}  {0}\n", name);
    }
    Files::Write(m_Folder / "urls", urls);
    Files::Write(m_Folder / "sums", sums);
  }

  // Both sides start from an empty cache, and the clearing is not timed. The working folder is
  // entered anew each time, because the one entered before has just been deleted.
  void Empty(benchmark::State& state) const {
    state.PauseTiming();
    fs::remove_all(m_Cache);
    Files::CreateFolder(m_Cache);
    fs::current_path(m_Cache);
    state.ResumeTiming();
  }

  /// Runs in the cache folder.
  static bool Shell(const char* command) { return std::system(command) == 0; }

  std::int64_t memoryGrowth() const { return PeakResidentBytes() - m_MemoryBefore; }

  // The order of the members matters: the cache path and the server are made from the folder. The
  // path is absolute because `Empty` changes the working folder.
  const fs::path m_Folder = absolute(MakeTempFolder());
  const fs::path m_Cache = m_Folder / "data/content";
  const ServerProcess m_Server{m_Folder / "remote"};
  std::int64_t m_MemoryBefore = 0;
};

}  // namespace
}  // namespace korvane::bench

int main(int argc, char** argv) {
  using namespace korvane::bench;
  // The delivery is built when a side first runs, so `--list` or another name costs no setup. Both
  // sides and all rounds then share it, until `main` returns.
  std::optional<Delivery> delivery;
  const auto prepared = [&]() -> Delivery& { return delivery ? *delivery : delivery.emplace(); };
  return Run(argc, argv,
             {{"content_download", 1.0, [&](benchmark::State& state) { prepared().TimeOurs(state); },
               [&](benchmark::State& state) { prepared().TimeReference(state); }}});
}
