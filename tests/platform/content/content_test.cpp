/*
 * Tests the content system end to end: PackContent builds a packaged and a remote folder, a local
 * web server offers the remote one, and Content installs catalogs from it and caches files under
 * the hash of their bytes. ContentTest holds that set-up; its tests publish, update, download or
 * load, and compare the requests the server saw with the files in the cache. Restart stands for a
 * new start of the game. SignedContentTest adds a publisher's key, on which the checks of
 * signature, game, channel, version and revision rest.
 */
#include <sys/resource.h>
#include <sys/socket.h>

#include <csignal>
#include <future>
#include <thread>

#include "korvane/platform/async/tasks.h"
#include "korvane/platform/content/catalog.h"
#include "korvane/platform/content/catalog_signature.h"
#include "korvane/platform/content/quote.h"
#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/core/type.h"
#include "sample/backend/server.h"
#include "tests/support/content/test_content.h"
#include "tests/support/engine_test.h"
#include "tests/support/weak_keys.h"

namespace korvane::test {
namespace {

namespace fs = std::filesystem;
using backend::Reply;
using testing::AnyOf;
using testing::Each;
using testing::UnorderedElementsAre;

// At 100,000 bytes this exceeds the file size limit of 200 that the full-disk test sets, and it
// leaves room for replies that are shorter, longer or cut off.
const std::string kRules(100'000, 'r');
const std::string kCard = R"({"children": [{"name": "Face"}]})";
// The scene refers to the prefab Card, so a load or download of Table needs Card too.
const std::string kTable = R"({"objects": [{"name": "Dealt", "from": {"asset": "Card"}}]})";

// The server's paths and the cache's file names are this hash of a file's bytes, so equal bytes
// share one file and changed bytes get a new name.
std::string HashOf(std::string_view text) { return Catalog::HashOf(AsBytes(text)); }

/// A freshly installed game, and a plain web server with its remote content.
class ContentTest : public EngineTest {
 protected:
  ContentTest() {
    Publish({{"packaged/Credits.txt", "us"},
             {"remote/Rules.txt", kRules},
             {"remote/News.txt", "old"},
             {"remote/Empty.txt", ""},
             {"remote/cards/Card.prefab", kCard},
             {"remote/Table.scene", kTable}},
            0);
    // The installed package is a copy, so a later Publish, which packs into the same folder again,
    // changes what the server offers but not what the game was shipped with.
    fs::copy(tempFolder / "packed/packaged", package);
    Serve();
    Restart();
  }

  void Publish(const ContentFiles& files, std::optional<std::int64_t> revision = std::nullopt) {
    PackContent(tempFolder, files, {.revision = revision});
  }
  void Restart() { Content::setRuntimePath(package); }

  void Serve() {
    server.KeepRequests();
    // The file is read at each request, from a folder path captured by value, so a later Publish
    // is served without another call of Serve. The substr drops the leading slash of the request's
    // path.
    server.Route("/", [folder = tempFolder / "packed/remote"](const backend::Request& request) {
      const fs::path file = folder / request.path.substr(1);
      return exists(file) ? Reply{.body = Files::ReadText(file)} : Reply{.status = 404};
    });
    Content::remoteLoadPath = [url = server.url()] { return url; };
  }

  static ResourceLocator locator() { return Content::resourceLocators().at(0); }
  std::int64_t MissingBytes() { return Await(Content::GetDownloadSizeAsync(locator().keys)); }
  // When the check finds a signature at fault, it warns and gives an empty list, so nothing is
  // installed and nothing is thrown. Tests that expect the reason as an exception therefore pass
  // the locator's id to UpdateCatalogs themselves.
  void UpdateCatalog() { Await(Content::UpdateCatalogs(Await(Content::CheckForCatalogUpdates()))); }
  void DownloadAll() { Await(Content::DownloadDependenciesAsync(locator().keys).task); }
  std::string Text(const std::string& key) {
    return std::string(Await(Content::LoadAsync<TextAsset>(key))->text());
  }

  /// The files, other than the catalog's, that were asked for since the last call.
  std::vector<std::string> TakeFetched() {
    std::vector<std::string> names;
    for (const auto requests = server.requests(); m_Seen < requests.size(); ++m_Seen) {
      const std::string name = requests[m_Seen].path.substr(1);
      if (Catalog::IsHash(name)) names.push_back(name);
    }
    return names;
  }

  /// The paths of the requests since the last call.
  std::vector<std::string> TakeRequested() {
    std::vector<std::string> paths;
    for (const auto requests = server.requests(); m_Requested < requests.size(); ++m_Requested)
      paths.push_back(requests[m_Requested].path);
    return paths;
  }

  /// Begins an update, and has the server hold back its catalog.json, as it is now, until `release`.
  Task<> UpdateHeldBack(std::shared_future<void> release) {
    // Read here and captured by value, so the held reply keeps the catalog of this moment when a
    // later Publish replaces the file.
    const std::string catalog = Files::ReadText(tempFolder / "packed/remote" / Catalog::kFileName);
    server.Route("/catalog.json", [catalog, release](const backend::Request&) {
      // The wait has a bound, so a test that fails before it releases the reply still ends.
      release.wait_for(std::chrono::seconds(60));
      return Reply{.body = catalog};
    });
    // Earlier requests are dropped first; otherwise an old one for /catalog.json would end the
    // wait below before this update has asked. Once it asks for the catalog itself, it has passed
    // its first check and has the install still ahead.
    TakeRequested();
    const Task<> update = Content::UpdateCatalogs({locator().id});
    WaitFor([&] { return std::ranges::count(TakeRequested(), "/catalog.json") > 0; });
    return update;
  }

  std::vector<std::string> Cached() const {
    std::vector<std::string> names;
    for (const fs::path& file : fs::directory_iterator(cache)) {
      // Leaves out the installed catalogs but not unfinished downloads, so a leftover piece of a
      // file shows up in the tests that compare this list.
      if (file.extension() != ".catalog") names.push_back(file.filename());
    }
    return names;
  }

  backend::Server server;
  const fs::path package = tempFolder / "package";
  const fs::path cache = app.dataFolder / "content";

 private:
  // Two positions in the same list of requests, so that TakeFetched and TakeRequested do not take
  // entries from each other.
  std::size_t m_Seen = 0;
  std::size_t m_Requested = 0;
};

TEST_F(ContentTest, AFirstInstallFetchesEachFileOnceAndThenWorksOffline) {
  Await(Content::InitializeAsync());
  EXPECT_THAT(Await(Content::CheckForCatalogUpdates()), IsEmpty());
  // Credits is packaged and Empty has no bytes, so neither counts towards the size, and neither is
  // among the four files fetched below.
  const std::int64_t size = std::ssize(kRules + kCard + kTable + "old");
  EXPECT_EQ(MissingBytes(), size);

  const ContentHandle<> download = Content::DownloadDependenciesAsync(locator().keys);
  // Begins while the first download is under way. That Card and Table are still fetched only once
  // shows that the two share the work.
  const ContentHandle<> overlapping = Content::DownloadDependenciesAsync({"Table", "Card"});
  Await(download.task);
  Await(overlapping.task);
  EXPECT_EQ(download.status().totalBytes, size);
  EXPECT_EQ(download.status().downloadedBytes, size);
  // Its total is what was still missing when it began.
  EXPECT_EQ(overlapping.status().downloadedBytes, overlapping.status().totalBytes);
  EXPECT_THAT(TakeFetched(),
              UnorderedElementsAre(HashOf(kRules), HashOf(kCard), HashOf(kTable), HashOf("old")));

  Restart();
  Content::remoteLoadPath = nullptr;
  EXPECT_EQ(MissingBytes(), 0);
  EXPECT_EQ(Text("Rules"), kRules);
  EXPECT_EQ(Text("Empty"), "");
  EXPECT_EQ(Text("Credits"), "us");
}

TEST_F(ContentTest, AnUpdateFetchesOnlyWhatChangedAndThenRemovesWhatIsUnused) {
  DownloadAll();
  // Held across the update: an asset already loaded keeps its old text, while a new load of the
  // same key gives the new one.
  const auto oldNews = Content::Load<TextAsset>("News");
  TakeFetched();
  Publish({{"remote/News.txt", "new!"}, {"remote/Tips.txt", "tip"}, {"packaged/Credits.txt", "them"}});

  UpdateCatalog();
  EXPECT_EQ(locator().localHash + "\n", Files::ReadText(tempFolder / "packed/remote/catalog.hash"));
  // These are the 4 bytes of "new!" and the 3 of "tip". The changed Credits is packaged content,
  // so it adds nothing.
  EXPECT_EQ(MissingBytes(), 7);
  EXPECT_EQ(Text("News"), "new!");
  EXPECT_EQ(oldNews->text(), "old");
  EXPECT_THAT(Cached(), Contains(HashOf("old"))) << "The update is not complete yet.";

  // The game is killed in the middle of a file.
  const std::string leftover = HashOf("tip") + ".1-1" + std::string(PendingFile::kSuffix);
  // The name is that of an unfinished download. It must not pass for the whole file, hence the 3
  // missing bytes after the restart, and it has to be gone once the download is complete.
  Files::Write(cache / leftover, "t");
  Restart();
  EXPECT_THAT(Await(Content::CheckForCatalogUpdates()), IsEmpty());
  EXPECT_EQ(MissingBytes(), 3);
  DownloadAll();

  EXPECT_THAT(TakeFetched(), ElementsAre(HashOf("new!"), HashOf("tip")));
  EXPECT_THAT(Cached(), UnorderedElementsAre(HashOf(kRules), HashOf(kCard), HashOf(kTable), HashOf("new!"),
                                             HashOf("tip")));
  EXPECT_EQ(Text("Credits"), "us") << "Packaged content changes only with the program.";
}

TEST_F(ContentTest, AChangeOfChannelLeavesWhatIsBeingDownloaded) {
  EXPECT_EQ(MissingBytes(), std::ssize(kRules + kCard + kTable + "old"));
  PendingFile news(cache / HashOf("old"));
  news.Append(AsBytes("old"));
  Content::remoteChannel = [] { return CatalogSignature::kPreview; };
  EXPECT_EQ(MissingBytes(), std::ssize(kRules + kCard + kTable + "old"));
  // The commit can succeed only if the change of channel has left the unfinished file in place.
  // Its 3 bytes then no longer count as missing.
  news.Commit(/*flush=*/false);
  EXPECT_EQ(MissingBytes(), std::ssize(kRules + kCard + kTable));
}

TEST_F(ContentTest, APackagedTemplateInMemoryFollowsAnUpdateOfWhatItRefersTo) {
  // korvane-pack refuses a packaged file that refers to remote content, as the start may read it before the
  // download. Content that another tool packed may have one, which the game reads after the download.
  const Catalog shipped = Catalog::Parse(Files::ReadText(package / Catalog::kFileName));
  std::vector<CatalogEntry> entries;
  for (const std::string& key : shipped.keys()) entries.push_back(*shipped.Find(key));
  const std::string hand = R"({"from": {"asset": "Card"}})";
  entries.push_back({"Hand", ".prefab", std::ssize(hand), HashOf(hand), false, {"Card"}});
  Files::Write(package / HashOf(hand), hand);
  // The added file lies under its hash and the catalog keeps the shipped revision, so the entry
  // for Hand is all that is new to the package.
  Files::Write(package / Catalog::kFileName, Catalog::ToText(entries, shipped.revision()));
  Restart();

  // This puts the template of Hand in memory with the first Card inside it. After the update the
  // same key has to give Foil, so that template may not be used again, although the file of Hand
  // itself has not changed.
  EXPECT_TRUE(Content::Instantiate("Hand")->transform().Find("Face"));
  Publish({{"remote/cards/Card.prefab", R"({"children": [{"name": "Foil"}]})"}});
  UpdateCatalog();
  EXPECT_TRUE(Content::Instantiate("Hand")->transform().Find("Foil"));
}

TEST_F(ContentTest, AnUpdateMadeForAnotherPackageIsRefused) {
  // The new Card refers to Frame, which is packaged content of the new build. The installed
  // package was copied earlier and has no Frame, so the new catalog cannot work with it and the
  // old one stays.
  Publish({{"packaged/Frame.prefab", "{}"}, {"remote/cards/Card.prefab", R"({"from": {"asset": "Frame"}})"}});
  EXPECT_THAT([&] { UpdateCatalog(); }, ThrowsMessage<FormatException>(HasSubstr("Card needs Frame")));
  EXPECT_EQ(MissingBytes(), std::ssize(kRules + kCard + kTable + "old"));
}

TEST_F(ContentTest, ABlockingLoadFetchesWhatItNeedsWithoutRunningAFrame) {
  const auto frame = Time::frameCount();
  const Ref<GameObject> card = Content::Instantiate("Card");
  ASSERT_TRUE(card);
  EXPECT_TRUE(card->transform().Find("Face"));
  // The frame count shows that the load waited without running the main loop, so no other frame
  // work came in between.
  EXPECT_EQ(Time::frameCount(), frame);
  EXPECT_THAT(TakeFetched(), ElementsAre(HashOf(kCard)));

  // An unknown key and a key of another type give an empty result, whereas a download that fails
  // throws.
  EXPECT_FALSE(Content::Load<TextAsset>("Unknown"));
  EXPECT_FALSE(Content::Load<TextAsset>("Card"));
  server.Route("/", Reply{.status = 503});
  EXPECT_THAT([] { Content::Load<TextAsset>("News"); }, ThrowsMessage<IOException>(HasSubstr("503")));
}

TEST_F(ContentTest, AnAssetStaysUntilEachLoadIsReleasedAndEachInstanceIsGone) {
  // Two loads make two claims, and the weak pointer shows when the last one is gone. The first
  // Release leaves the other load; the second leaves the instance, which keeps the prefab until
  // ReleaseInstance and the step after it.
  const std::weak_ptr<Prefab> card = Content::Load<Prefab>("Card");
  EXPECT_EQ(Await(Content::LoadAsync<Prefab>("Card")), card.lock());
  Content::Release(*card.lock());
  ASSERT_FALSE(card.expired());

  const Ref<GameObject> instance = Await(Content::InstantiateAsync("Card"));
  Content::Release(*card.lock());
  ASSERT_FALSE(card.expired());
  Content::ReleaseInstance(*instance);
  Step();
  EXPECT_TRUE(card.expired());
}

TEST_F(ContentTest, ASceneComesWithWhatItRefersToAndOpensWhenItIsActivated) {
  const auto load = Content::LoadSceneAsync("Table", LoadSceneMode::Single);
  const auto scene = Await(load.task);
  EXPECT_EQ(load.status().share(), 1);
  EXPECT_THAT(TakeFetched(), UnorderedElementsAre(HashOf(kCard), HashOf(kTable)));
  // Frames pass and the scene stays closed, since loading does not open it, even in Single mode.
  Step(2);
  EXPECT_FALSE(SceneManager::Find("Dealt"));

  Await(scene->ActivateAsync());
  EXPECT_TRUE(SceneManager::Find("Dealt"));
  EXPECT_THROW(Await(Content::LoadSceneAsync("News", LoadSceneMode::Single).task), ArgumentException);
}

TEST_F(ContentTest, ADamagedFileIsFetchedAgainOrRefused) {
  DownloadAll();
  TakeFetched();
  // Compared with "old" these have the same, a smaller and a larger size, so a check of the size
  // alone would let the first pass. Each is tried through the async and the blocking load, hence
  // the two fetches a turn.
  for (const char* damage : {"odd", "o", "older"}) {
    Files::Write(cache / HashOf("old"), damage);
    Restart();
    EXPECT_EQ(Text("News"), "old");
    Files::Write(cache / HashOf("old"), damage);
    Restart();
    EXPECT_EQ(Content::Load<TextAsset>("News")->text(), "old");
    EXPECT_THAT(TakeFetched(), SizeIs(2));
  }

  // The server has no copy of a packaged file, so damage to it can only be reported. The size
  // stays at 2 bytes, so it takes the hash to notice.
  Files::Write(package / HashOf("us"), "me");
  EXPECT_THAT([&] { Text("Credits"); }, ThrowsMessage<IOException>(HasSubstr("Credits is damaged")));
}

TEST_F(ContentTest, ALoadThatCannotDownloadAsksAndDownloadsAgainOnTheAnswer) {
  DownloadAll();
  std::vector<std::string> asked;
  TaskSource<> answer;
  // The load waits for the task returned here and downloads again when it ends. The handler refers
  // to the variable answer, so each turn of the loop can put a fresh source there before the next
  // failure.
  Content::downloadFailed = [&](std::exception_ptr error) {
    asked.push_back(Errors::Message(error));
    return answer.task();
  };
  const std::pair<std::string, std::function<Task<bool>()>> loads[] = {
      {"News",
       []() -> Task<bool> { co_return (co_await Content::LoadAsync<TextAsset>("News"))->text() == "old"; }},
      {"Card",
       []() -> Task<bool> { co_return static_cast<bool>(co_await Content::InstantiateAsync("Card")); }},
      {"Table",
       []() -> Task<bool> {
         co_return (co_await Content::LoadSceneAsync("Table", LoadSceneMode::Single).task) != nullptr;
       }},
  };
  const std::map<std::string, std::string> files = {{"News", "old"}, {"Card", kCard}, {"Table", kTable}};
  for (const auto& [key, load] : loads) {
    SCOPED_TRACE(key);
    // Damaged in the cache, with the size that the catalog gives it, so that only a reading finds it out.
    const std::string& bytes = files.at(key);
    Files::Write(cache / HashOf(bytes), std::string(bytes.size(), '?'));
    Restart();
    asked.clear();
    answer = {};
    server.Route("/", Reply{.status = 503});
    const Task<bool> loaded = load();
    WaitFor([&] { return !asked.empty(); });
    EXPECT_THAT(asked, ElementsAre(AllOf(HasSubstr(key), HasSubstr("503"))));

    // The server has to be whole again before the answer, as the answer makes the load try once
    // more. The record is emptied in between, so it shows the second attempt alone.
    Serve();
    TakeFetched();
    answer.SetResult();
    EXPECT_TRUE(Await(loaded));
    EXPECT_THAT(TakeFetched(), ElementsAre(HashOf(bytes)));
    EXPECT_THAT(asked, SizeIs(1));
  }

  // Neither an error that no download would mend, nor a blocking load, asks.
  asked.clear();
  Files::Write(package / HashOf("us"), "me");
  EXPECT_THAT([&] { Text("Credits"); }, ThrowsMessage<IOException>(HasSubstr("Credits is damaged")));
  Files::Write(cache / HashOf("old"), "odd");
  Restart();
  server.Route("/", Reply{.status = 503});
  EXPECT_THAT([] { Content::Load<TextAsset>("News"); }, ThrowsMessage<IOException>(HasSubstr("503")));
  EXPECT_THAT(asked, IsEmpty());

  // An answer that fails fails the load.
  Content::downloadFailed = [](std::exception_ptr) -> Task<> { throw InvalidOperationException("No."); };
  // The handler above is no coroutine, as its body has no co_ keyword. It throws out of the call
  // itself, before there is a task, and the load still has to end with that error.
  EXPECT_THAT([&] { Text("News"); }, ThrowsMessage<InvalidOperationException>("No."));
}

TEST_F(ContentTest, ABadDownloadLeavesNothingAndTheNextTryFetchesOnlyThatFile) {
  // Each error names the URL, but not its query, which only signs it.
  Content::webRequestOverride = [](HttpRequest& request) { request.url += "?sign=secret"; };
  const std::string url = fmt::format("{}/{}", server.url(), HashOf(kRules));
  const std::pair<std::string, Reply> cases[] = {
      {"longer", {.body = kRules + "!"}},
      // Only a client that stops at the size in the catalog gets an end to this one.
      {"longer", {.body = kRules + kRules + kRules, .fault = Reply::Fault::Stall}},
      {"shorter", {.body = "r"}},
      {"does not match", {.body = std::string(kRules.size(), 'x')}},
      {"partial", {.body = kRules, .fault = Reply::Fault::Cut}},
      {"404 for Rules at " + url + ".", {.status = 404, .body = kRules}},
  };
  // With the other files in the cache, Rules is the one left to fetch, so each failure below must
  // be about it.
  Await(Content::DownloadDependenciesAsync({"Table", "News"}).task);
  for (const auto& [error, reply] : cases) {
    server.Route("/" + HashOf(kRules), reply);
    const auto message =
        AllOf(HasSubstr(error), HasSubstr("Rules"), HasSubstr(url), Not(HasSubstr("secret")));
    EXPECT_THAT([&] { DownloadAll(); }, ThrowsMessage<IOException>(message));
    EXPECT_THAT([&] { Content::Load<TextAsset>("Rules"); }, ThrowsMessage<IOException>(message))
        << "A blocking load says the same.";
    // Compares the start of the names, so an unfinished file, whose name continues after the hash,
    // would be found too.
    EXPECT_THAT(Cached(), Not(Contains(StartsWith(HashOf(kRules))))) << error;
  }

  Serve();
  TakeFetched();
  DownloadAll();
  EXPECT_THAT(TakeFetched(), ElementsAre(HashOf(kRules)));
  EXPECT_EQ(Text("Rules"), kRules);
}

TEST_F(ContentTest, ALargeUpdateGivesUpAtAFailureAndLaterGoesOn) {
  constexpr int kFiles = 100;
  DownloadAll();
  // Twin has the same byte as 0.txt and therefore the same hash: 101 new keys, but 100 files to
  // fetch.
  ContentFiles files{{"remote/Twin.txt", "0"}};
  for (int i = 0; i < kFiles; ++i) files[fmt::format("remote/{}.txt", i)] = std::to_string(i);
  Publish(files);
  UpdateCatalog();

  TakeFetched();
  server.Route("/", Reply{.status = 503});
  EXPECT_THROW(DownloadAll(), IOException);
  // A failure has to stop the remaining files from being asked for. Some requests may be under way
  // by then, so the bound is half of the files and not one.
  EXPECT_LT(std::ssize(TakeFetched()), kFiles / 2);

  Serve();
  DownloadAll();
  EXPECT_THAT(TakeFetched(), SizeIs(kFiles)) << "Two keys with the same bytes share one file.";
  EXPECT_EQ(MissingBytes(), 0);
}

TEST_F(ContentTest, AStalledDownloadEndsAndTheFinishedFilesStay) {
  Content::webRequestOverride = [](HttpRequest& request) { request.stallSeconds = 1; };
  server.Route("/" + HashOf("old"), Reply{.body = "old", .fault = Reply::Fault::Stall});
  EXPECT_THAT([&] { DownloadAll(); }, ThrowsMessage<TimeoutException>(HasSubstr(
                                          fmt::format("News from {}/{}", server.url(), HashOf("old")))));
  Restart();
  // Just the 3 bytes of "old" are missing: files that were finished before the time-out were kept,
  // also across the restart.
  EXPECT_EQ(MissingBytes(), 3);
}

/// A compressed body of empty blocks, for some seconds or until the client hangs up: some KiB a second on
/// the wire, and not one byte once decoded.
Reply BlocksOfNothing(int status = 200) {
  return {.takeOver = [status](int socket) {
    // The length is given because the header contains zero bytes, and a view made from the bare
    // literal would end at the first of them.
    constexpr std::string_view kGzipHeader("\x1f\x8b\x08\0\0\0\0\0\0\xff", 10);
    std::string piece;
    while (piece.size() < (4 << 10)) piece += std::string_view("\0\0\0\xff\xff", 5);
    const std::string head =
        fmt::format("HTTP/1.1 {} \r\nContent-Encoding: gzip\r\n\r\n{}", status, kGzipHeader);
    bool isOpen = send(socket, head.data(), head.size(), MSG_NOSIGNAL) > 0;
    // A piece is 820 blocks of 5 bytes, 4100 in all, and goes out every 100 ms, so some 40 KiB a
    // second arrive for at most about 6 seconds. Once the client has hung up, send fails and the
    // loop ends sooner.
    for (int tick = 0; isOpen && tick < 60; ++tick) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      isOpen = send(socket, piece.data(), piece.size(), MSG_NOSIGNAL) > 0;
    }
  }};
}

TEST_F(ContentTest, AReplyThatDecodesToNothingStallsAsASilentOneDoes) {
  // Bytes keep arriving on the wire, so a limit of one second can strike here only if it goes by
  // the decoded ones.
  Content::webRequestOverride = [](HttpRequest& request) { request.stallSeconds = 1; };
  const std::string rules = "/" + HashOf(kRules);
  const std::string download =
      fmt::format("The download of Rules from {}{} failed: Timeout was reached", server.url(), rules);
  const struct {
    const char* what;
    std::string path;
    Reply reply;
    std::function<void()> work;
    std::string error;
  } cases[] = {
      {"a download", rules, BlocksOfNothing(), [&] { DownloadAll(); }, download},
      {"an error page", rules, BlocksOfNothing(404), [&] { DownloadAll(); }, download},
      {"a blocking load", rules, BlocksOfNothing(), [] { Content::Load<TextAsset>("Rules"); }, download},
      {"a catalog", "/catalog.json", BlocksOfNothing(),
       [&] {
         Publish({{"remote/News.txt", "new!"}});
         UpdateCatalog();
       },
       "Timeout was reached"},
  };
  const std::string installed = locator().localHash;
  for (const auto& [what, path, reply, work, error] : cases) {
    server.Route(path, reply);
    EXPECT_THAT(work, ThrowsMessage<TimeoutException>(error)) << what;
    // Puts the plain server back, so that a case does not inherit the reply of the one before.
    Serve();
  }
  EXPECT_THAT(Cached(), Not(Contains(StartsWith(HashOf(kRules)))));
  EXPECT_EQ(locator().localHash, installed);
}

TEST_F(ContentTest, AFullDiskFailsTheWorkAndLosesNothing) {
  Await(Content::DownloadDependenciesAsync({"Table", "News"}).task);
  Publish({{"remote/News.txt", "new!"}});
  const std::string installed = locator().localHash;

  // By default a write beyond the limit ends the process with SIGXFSZ. With the signal ignored the
  // write fails with an error instead, much as it does on a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit roomy{};
  getrlimit(RLIMIT_FSIZE, &roomy);
  // Lowers the soft limit alone, since an unprivileged process could not raise a lowered hard
  // limit again. 200 bytes are too few for the catalog and for Rules.
  const rlimit full{.rlim_cur = 200, .rlim_max = roomy.rlim_max};
  setrlimit(RLIMIT_FSIZE, &full);
  EXPECT_THROW(UpdateCatalog(), IOException);
  EXPECT_THROW(Text("Rules"), IOException);
  // The limit applies to the whole process, so nothing between the two calls may leave the test
  // early, as a failed ASSERT would.
  setrlimit(RLIMIT_FSIZE, &roomy);

  EXPECT_EQ(locator().localHash, installed);
  // No piece of Rules is left behind, and the old News stays, as the catalog that uses it is still
  // the installed one.
  EXPECT_THAT(Cached(), UnorderedElementsAre(HashOf(kCard), HashOf(kTable), HashOf("old")));
  UpdateCatalog();
  DownloadAll();
  EXPECT_EQ(Text("News"), "new!");
}

TEST_F(ContentTest, ABadCatalogLeavesTheInstalledOne) {
  Publish({{"remote/News.txt", "new!"}});
  UpdateCatalog();
  const std::string installed = locator().localHash;

  // It has the key that the package refers to, so each case below has one fault only.
  const CatalogEntry good{
      .key = "Card", .extension = ".txt", .size = 1, .sha256 = HashOf("a"), .remote = true};
  // Makes a catalog of one entry that is good but for the one member that field points to.
  const auto with = [&](auto CatalogEntry::* field, auto value) {
    CatalogEntry entry = good;
    entry.*field = value;
    return Catalog::ToText({entry});
  };
  // Serves the text with the given hash and expects the refusal. The restart at the end reads the
  // cache again, which shows that the bad catalog did not get there either.
  const auto expectRefused = [&](const std::string& text, const std::string& hash) {
    server.Route("/catalog.json", Reply{.body = text});
    server.Route("/catalog.hash", Reply{.body = hash});
    EXPECT_THROW(UpdateCatalog(), FormatException) << text;
    EXPECT_EQ(locator().localHash, installed);
    Restart();
    EXPECT_EQ(locator().localHash, installed);
  };

  expectRefused(Catalog::ToText({good}), HashOf("another"));
  expectRefused(Catalog::ToText({good}), "<html>Please log in</html>");
  // From here on the hash fits the text, so the refusal comes from the content: empty, cut or very
  // deeply nested JSON, the wrong kind of value, a key given twice, a hash that would lead out of
  // the cache folder, a negative size, an extension without its dot, and a dependency on an
  // unknown key.
  for (const std::string& text :
       {std::string(), std::string(R"({"entries": [)"), std::string("[]"), std::string(100'000, '['),
        Catalog::ToText({good, good}), with(&CatalogEntry::sha256, "../" + HashOf("a").substr(3)),
        with(&CatalogEntry::size, -1), with(&CatalogEntry::extension, "txt"),
        with(&CatalogEntry::dependencies, std::vector<std::string>{"B"})}) {
    expectRefused(text, HashOf(text));
  }

  // As catalogs were before they had a revision, and as earlier versions may have cached them.
  const std::string unrevised = R"({"entries":[)" + JsonUtility::ToJson(good) + "]}";
  server.Route("/catalog.json", Reply{.body = unrevised});
  server.Route("/catalog.hash", Reply{.body = HashOf(unrevised)});
  UpdateCatalog();
  Restart();
  // The server's catalog has Card alone. Credits comes from the package and stays, while the
  // remote keys of the catalog before are gone.
  EXPECT_THAT(locator().keys, ElementsAre("Card", "Credits"));
}

TEST_F(ContentTest, ACachedCatalogIsUsedOnlyWholeAndByTheVersionThatCachedIt) {
  Publish({{"remote/Tips.txt", "tip"}});
  UpdateCatalog();
  // A cached catalog belongs to the application version that cached it. Under 1.0.7 the packaged
  // one is used instead, and the cached one is still there when 1.0.6 starts again.
  const auto hasTipsAsVersion = [&](const std::string& version) {
    app.version = version;
    Application::Configure(app);
    Restart();
    return std::ranges::count(locator().keys, "Tips") > 0;
  };
  EXPECT_FALSE(hasTipsAsVersion("1.0.7"));
  EXPECT_TRUE(hasTipsAsVersion("1.0.6"));

  // Nothing was downloaded in this test, so the catalog is the one file in the cache. Changing the
  // R of Rules to an M keeps the JSON valid, so parsing alone would not notice the damage.
  const fs::path file = *fs::directory_iterator(cache);
  std::string text = Files::ReadText(file);
  Files::Write(file, text.replace(text.find("Rules"), 1, "M"));
  EXPECT_FALSE(hasTipsAsVersion("1.0.6"));
  EXPECT_THAT(Logged(LogType::Warning), ElementsAre(HasSubstr("damaged")));
}

TEST_F(ContentTest, PlainHttpIsForThisMachineOnly) {
  // Nothing is sent: the line break in this header would stop a request that the rule let through.
  Content::webRequestOverride = [](HttpRequest& request) { request.headers["Stop"] = "\n"; };
  const auto needsBoth = AllOf(HasSubstr("needs https in the setting contentBaseUrl"),
                               HasSubstr("and the setting contentPublicKey"));
  // These hosts only resemble this machine: among them are a name that begins with the loopback
  // address and a URL that has the address as its user name before the @.
  for (const char* host : {"cdn.invalid", "127.0.0.1.invalid", "127.0.0.1@cdn.invalid", "192.0.2.1"}) {
    Content::remoteLoadPath = [host] { return std::string("http://") + host; };
    EXPECT_THAT([&] { UpdateCatalog(); }, ThrowsMessage<IOException>(needsBoth)) << host;
    EXPECT_THAT([&] { Text("News"); }, ThrowsMessage<IOException>(needsBoth)) << host;
  }
  Content::remoteLoadPath = [] { return "https://cdn.invalid"; };
  EXPECT_THAT([&] { Text("News"); },
              ThrowsMessage<InvalidOperationException>(HasSubstr("needs the setting contentPublicKey")));
  app.deployment.contentPublicKey = Encoding::ToBase64(SigningKey::Generate().publicKey());
  Application::Configure(app);
  // With https and a key the request gets past the rule, and the line break in its header is what
  // stops it. That is why the exception is of another type than those above.
  EXPECT_THROW(Text("News"), ArgumentException);
  Content::remoteLoadPath = [] { return "http://cdn.invalid"; };
  EXPECT_THAT([&] { Text("News"); }, ThrowsMessage<IOException>(AllOf(HasSubstr("contentBaseUrl"),
                                                                      Not(HasSubstr("contentPublicKey")))));
}

TEST_F(ContentTest, AWeakKeyInTheSettingIsRefusedAndAForgeryMadeForItNeverInstalls) {
  const std::string installed = locator().localHash;
  // Revision 1 is above the 0 of the packaged catalog, so the forgery cannot be refused for its
  // age.
  PackContent(tempFolder, {{"remote/News.txt", "forged"}}, {.revision = 1});
  for (const WeakKey& weak : kWeakKeys) {
    const std::string key = Encoding::ToBase64(FromHex(weak.hex));
    app.deployment.contentPublicKey = key;
    Application::Configure(app);
    Restart();
    for (const Bytes& forgery : SmallOrderForgeries()) {
      // Doubled braces stand for single ones in a fmt format string. The file names the same key
      // as the setting, so a mere comparison of the two would not refuse it.
      Files::Write(tempFolder / "packed/remote" / CatalogSignature::kFileName,
                   fmt::format(R"({{"appVersion":"1.0.6","revision":1,"publicKey":"{}","signature":"{}"}})",
                               key, Encoding::ToBase64(forgery)));
      EXPECT_THAT([&] { UpdateCatalog(); },
                  ThrowsMessage<InvalidOperationException>(
                      "The setting contentPublicKey is a weak key, with which anyone could sign: of small "
                      "order, not canonical, or no point of the curve."))
          << weak.problem;
    }
  }
  app.deployment.contentPublicKey = "AAAA";
  Application::Configure(app);
  Restart();
  EXPECT_THAT([&] { UpdateCatalog(); }, ThrowsMessage<InvalidOperationException>(HasSubstr("no Base64")));
  std::vector<std::string> asked;
  for (const backend::Request& request : server.requests()) asked.push_back(request.path);
  EXPECT_THAT(asked, IsEmpty()) << "The key is refused before anything is asked of the server.";

  app.deployment.contentPublicKey.clear();
  Application::Configure(app);
  Restart();
  EXPECT_EQ(locator().localHash, installed);
}

TEST_F(ContentTest, AnUpdateGivenUpOnAfterItsTimeOutNeverInstallsOverTheRetry) {
  // Without a key there is no revision to check again as the catalog is installed: the order of the updates
  // alone keeps the earlier one out.
  const SigningKey publisher = SigningKey::Generate();
  for (const bool isSigned : {false, true}) {
    SCOPED_TRACE(isSigned ? "signed" : "without a key");
    app.deployment.contentPublicKey = isSigned ? Encoding::ToBase64(publisher.publicKey()) : "";
    Application::Configure(app);
    // Each turn begins from the packaged catalog, without what the turn before has installed.
    fs::remove_all(cache);
    Restart();
    const auto publish = [&](const std::string& news) {
      PackContent(tempFolder, {{"remote/News.txt", news}},
                  {.signingKey = isSigned ? std::optional(publisher) : std::nullopt,
                   .scope = {.identifier = app.identifier, .appVersion = app.version}});
    };

    publish("second");
    std::promise<void> late;
    const Task<> first = UpdateHeldBack(late.get_future().share());
    constexpr double kTimeout = 10;
    const Task<bool> isInTime = Tasks::EndsWithin(first, kTimeout, TimeBase::Wall);
    // Moves the test's wall clock to the limit without any real waiting. EndsWithin then gives
    // false but does not stop first, whose reply the server still holds.
    clock->seconds += kTimeout;
    EXPECT_FALSE(Await(isInTime));

    publish("third");
    Serve();
    UpdateCatalog();
    const std::string installed = locator().localHash;
    late.set_value();
    // The late update ends without an error, and still the third catalog has to stay, both in
    // memory and, as the restart shows, in the cache.
    Await(first);
    EXPECT_EQ(locator().localHash, installed);
    EXPECT_EQ(Text("News"), "third");
    Restart();
    EXPECT_EQ(locator().localHash, installed) << "The cached catalog went back.";
  }
}

TEST(QuoteForLog, KeepsToWholeCharactersThatShowAsThemselves) {
  const std::string most(kLongestQuote, 'a');
  // A character that does not show as itself becomes one ?, however many bytes it has, while
  // invalid UTF-8 gives one for each byte. The limit applies to the result: after kLongestQuote -
  // 1 letters the two bytes of é no longer fit, but the three bytes of U+202E shrink to one ? that
  // does.
  const std::pair<std::string, std::string> cases[] = {
      {"1.0.6", "1.0.6"},
      {"版本 1.0.6", "版本 1.0.6"},
      {"1.0\n6\r\t", "1.0?6??"},
      {"\x7f\u0085", "??"},                      // Controls beyond the first 32
      {"6.0.1\u202e", "6.0.1?"},                 // A right-to-left override
      {"\u200b\u2066\ufeff\U000e0041", "????"},  // Other format characters
      {"\u2028\u2029", "??"},                    // Line and paragraph separators
      {"\xff\xc0\xaf\xe2\x80", "?????"},         // Not UTF-8, the start of an override too
      {"\xed\xa0\x80", "???"},                   // A surrogate
      {most, most},
      {most + "a", most + "..."},
      {most.substr(1) + "é", most.substr(1) + "..."},  // Not half of it
      {most.substr(1) + "\u202e!", most.substr(1) + "?..."},
  };
  for (const auto& [text, quoted] : cases) {
    EXPECT_EQ(QuoteForLog(text), '"' + quoted + '"') << text;
    // ShownInLog replaces the same characters but neither quotes nor shortens, so the cases that
    // end in dots do not apply to it.
    if (!quoted.ends_with("...")) EXPECT_EQ(ShownInLog(text), quoted) << text;
  }
  EXPECT_EQ(ShownInLog(most + "\n" + most), most + "?" + most);
}

/// The same, with a publisher who signs each update, and a game that trusts that publisher's key alone.
class SignedContentTest : public ContentTest {
 protected:
  using Scope = CatalogSignature::Scope;

  SignedContentTest() {
    // The base class has already started Content without a key, so it is started again once the
    // setting is in place.
    app.deployment.contentPublicKey = Encoding::ToBase64(publisher.publicKey());
    Application::Configure(app);
    Restart();
  }

  /// Packs as a build does, which picks the revision; or with this revision, as from a clean build folder,
  /// which takes any.
  void PublishSigned(const ContentFiles& files, std::optional<std::int64_t> revision, const SigningKey& key,
                     const Scope& scope) {
    for (const char* folder : {"packaged", "remote"}) {
      if (revision) fs::remove(tempFolder / "packed" / folder / Catalog::kFileName);
    }
    PackContent(tempFolder, files, {.revision = revision, .signingKey = key, .scope = scope});
  }
  void PublishSigned(const ContentFiles& files, std::optional<std::int64_t> revision = std::nullopt,
                     const SigningKey* key = nullptr) {
    // A null key stands for the publisher's own, so only a test about another signer has to pass
    // one.
    PublishSigned(files, revision, key ? *key : publisher, thisGame);
  }

  /// Starts again on this channel, as after a change of the developer setting enableAddressablePreview.
  static void StartOn(const char* channel) {
    // The lambda keeps the pointer and not the text, so the channel has to be a literal or a
    // constant that outlives it.
    Content::remoteChannel = [channel] { return channel; };
    Content::setRuntimePath(Content::runtimePath());
  }
  /// Publishes News, signed for this channel at this revision.
  void PublishNews(const std::string& news, std::int64_t revision, const char* channel) {
    Scope scope = thisGame;
    scope.channel = channel;
    PublishSigned({{"remote/News.txt", news}}, revision, publisher, scope);
  }

  /// What the server announces now: the catalog, its signature and its hash.
  ContentFiles Announcement() const {
    ContentFiles files;
    for (const char* name : {Catalog::kFileName, CatalogSignature::kFileName, Catalog::kHashFileName})
      files[name] = Files::ReadText(tempFolder / "packed/remote" / name);
    return files;
  }
  /// Has the server announce it again, as one that has kept an earlier update can.
  void Replay(const ContentFiles& announcement) {
    for (const auto& [name, text] : announcement) Files::Write(tempFolder / "packed/remote" / name, text);
  }

  const SigningKey publisher = SigningKey::Generate();
  const Scope thisGame{.identifier = app.identifier, .appVersion = app.version};
  const fs::path signature = tempFolder / "packed/remote" / CatalogSignature::kFileName;
};

TEST_F(SignedContentTest, EachBuildOfChangedContentInstallsAndNoEarlierOneAfterIt) {
  PublishSigned({{"remote/News.txt", "new"}});
  const ContentFiles first = Announcement();
  const std::vector<std::string> ids = Await(Content::CheckForCatalogUpdates());
  EXPECT_THAT(ids, ElementsAre(locator().id));
  Await(Content::UpdateCatalogs(ids));
  EXPECT_EQ(Text("News"), "new");
  PublishSigned({{"remote/News.txt", "newer"}});
  UpdateCatalog();
  EXPECT_EQ(Text("News"), "newer");

  Restart();
  TakeRequested();
  EXPECT_THAT(Await(Content::CheckForCatalogUpdates()), IsEmpty());
  EXPECT_EQ(Text("News"), "newer");
  // When nothing has changed the small hash file settles it: neither the signature nor the catalog
  // is asked for.
  EXPECT_THAT(TakeRequested(), ElementsAre("/catalog.hash"));

  // The installed revision is that of the installed catalog, so it outlasts a restart as the catalog does.
  const std::int64_t earlier = Catalog::Parse(first.at(Catalog::kFileName)).revision();
  const std::int64_t installed = Catalog::Parse(Announcement().at(Catalog::kFileName)).revision();
  EXPECT_LT(earlier, installed);
  // The earlier announcement is complete and rightly signed, so its revision is the one ground on
  // which it can be refused.
  Replay(first);
  EXPECT_THAT(Await(Content::CheckForCatalogUpdates()), IsEmpty());
  const std::string reason = fmt::format("revision {} is older than the installed {}", earlier, installed);
  EXPECT_THAT(Logged(LogType::Warning), ElementsAre(HasSubstr(reason)));
  // The check only warned and gave no id. Called with the id, UpdateCatalogs meets the same
  // refusal and throws it.
  EXPECT_THAT([&] { Await(Content::UpdateCatalogs({locator().id})); },
              ThrowsMessage<FormatException>(HasSubstr(reason)));
  EXPECT_EQ(Text("News"), "newer");
}

TEST_F(SignedContentTest, ACatalogNoLongerAboveTheInstalledOneIsRefusedAtItsInstall) {
  // The second update begins, and passes its check, before the first installs revision 3.
  const std::pair<std::int64_t, const char*> cases[] = {
      // The server, or whoever stands in for it, goes back to an older signed catalog.
      {2, "its revision 2 is older than the installed 3"},
      // Another build at that revision, such as one packed at a fixed one.
      {3, "its revision 3 is that of the installed catalog, which has other content"},
  };
  for (const auto& [revision, reason] : cases) {
    // Without the cache the installed revision is again the packaged 0, so revisions 2 and 3 both
    // pass the check with which an update begins.
    fs::remove_all(cache);
    Restart();
    PublishSigned({{"remote/News.txt", "third"}}, 3);
    std::promise<void> installing;
    const Task<> first = UpdateHeldBack(installing.get_future().share());
    PublishSigned({{"remote/News.txt", "other"}}, revision);
    std::promise<void> refused;
    const Task<> second = UpdateHeldBack(refused.get_future().share());

    // The order of the two releases matters: revision 3 is installed while the second update still
    // waits for its catalog, so the second has to compare revisions again when it installs.
    installing.set_value();
    Await(first);
    const std::string installed = locator().localHash;
    refused.set_value();
    EXPECT_THAT([&] { Await(second); }, ThrowsMessage<FormatException>(HasSubstr(reason)));
    EXPECT_EQ(locator().localHash, installed);
    Restart();
    EXPECT_EQ(locator().localHash, installed);
  }
}

TEST_F(SignedContentTest, ACatalogNotSignedForThisGameOrOfAnOlderRevisionIsRefusedWithItsReason) {
  PublishSigned({{"remote/News.txt", "new"}}, 2);
  UpdateCatalog();
  DownloadAll();
  const std::string installed = locator().localHash;

  const auto rewrite = [&](const std::function<void(std::string&)>& change) {
    std::string text = Files::ReadText(signature);
    change(text);
    Files::Write(signature, text);
  };
  // Signs with the right key and at a newer revision, so the one changed member of the scope is
  // the sole reason for the refusal.
  const auto signedFor = [&](auto Scope::* field, std::string value) {
    Scope scope = thisGame;
    scope.*field = std::move(value);
    PublishSigned({{"remote/News.txt", "elsewhere"}}, 3, publisher, scope);
  };
  // What the publisher's key signs, also in forms that the packer no longer makes.
  const auto signByHand = [&](const std::string& message, const std::string& fields) {
    // The signed message and the fields that the file states are given separately, so a caller has
    // to keep the two in step if the signature is to match.
    Files::Write(signature, fmt::format(R"({{{},"publicKey":"{}","signature":"{}"}})", fields,
                                        Encoding::ToBase64(publisher.publicKey()),
                                        Encoding::ToBase64(publisher.Sign(AsBytes(message)))));
  };
  const auto servedHash = [&] {
    // The first 64 characters are the hash in hexadecimal; the line break after it is no part of
    // the signed message.
    return Files::ReadText(tempFolder / "packed/remote" / Catalog::kHashFileName).substr(0, 64);
  };
  const SigningKey stranger = SigningKey::Generate();
  // Each case pairs the expected reason with a change to what the server announces. The loop
  // publishes a valid revision 3 before it, so the change starts from something that would
  // install.
  const std::pair<std::string, std::function<void()>> cases[] = {
      {fmt::format("it has no signature: the server answered 404 for {}/catalog.sig.", server.url()),
       [&] { fs::remove(signature); }},
      {"its signature is cut", [&] { rewrite([](std::string& text) { text.resize(text.size() / 2); }); }},
      {"its signature does not match it",
       [&] {
         rewrite([](std::string& text) {
           // 13 is the length of "signature":" with its quotes, so this is the first character of
           // the Base64 text. Putting one letter for another keeps it decodable, and only the
           // signature itself is wrong.
           char& first = text[text.find(R"("signature":")") + 13];
           first = first == 'A' ? 'B' : 'A';
         });
       }},
      {"its signature does not match it",
       [&] {
         // The earlier signature is genuine, but it covers the hash of the catalog that was there
         // before.
         const std::string earlier = Files::ReadText(signature);
         PublishSigned({{"remote/News.txt", "changed"}}, 3);
         Files::Write(signature, earlier);
       }},
      {fmt::format(
           "it is signed by another key: catalog.sig names {}, and the setting contentPublicKey is {}.",
           Encoding::ToBase64(stranger.publicKey()), Encoding::ToBase64(publisher.publicKey())),
       [&] { PublishSigned({{"remote/News.txt", "forged"}}, 3, &stranger); }},
      {R"(it is signed by another key: catalog.sig names "?no key?", and)",
       [&] {
         PublishSigned({{"remote/News.txt", "forged"}}, 3, &stranger);
         rewrite([](std::string& text) {
           const std::size_t key = text.find(R"("publicKey":")") + 13;
           // The raw string puts JSON escapes into the file, for U+202E and for a line break. The
           // warning has to show each of them as a ?.
           text.replace(key, text.find('"', key) - key, R"(\u202eno key\n)");
         });
       }},
      // As the packer signed before it named a game and a channel.
      {"its signature is of the first form, which names no game and no channel: pack again with --identifier",
       [&] {
         PublishSigned({{"remote/News.txt", "unscoped"}}, 3);
         signByHand(fmt::format("korvane catalog signature 1\n{}\n1.0.6\n3\n", servedHash()),
                    R"("appVersion":"1.0.6","revision":3)");
       }},
      // Another game of a publisher who signs all of them with one key, and the preview of this one.
      {R"(it is signed for the game "org.korvane.other", not "org.korvane.test")",
       [&] { signedFor(&Scope::identifier, "org.korvane.other"); }},
      {R"(it is signed for the channel "preview", not "release")",
       [&] { signedFor(&Scope::channel, CatalogSignature::kPreview); }},
      // Names are compared as they are, whatever their case.
      {R"(it is signed for the game "org.Korvane.test", not "org.korvane.test")",
       [&] { signedFor(&Scope::identifier, "org.Korvane.test"); }},
      {R"(it is signed for the channel "Release", not "release")",
       [&] {
         PublishSigned({{"remote/News.txt", "elsewhere"}}, 3);
         Scope scope = thisGame;
         scope.channel = "Release";
         signByHand(
             CatalogSignature::Message(servedHash(), scope, 3),
             R"("identifier":"org.korvane.test","channel":"Release","appVersion":"1.0.6","revision":3)");
       }},
      {R"(it is signed for the application version "1.0.5", not "1.0.6")",
       [&] { signedFor(&Scope::appVersion, "1.0.5"); }},
      {"its revision 1 is older than the installed 2",
       [&] { PublishSigned({{"remote/News.txt", "replayed"}}, 1); }},
      // Such as an earlier update, packed at the same fixed revision.
      {"its revision 2 is that of the installed catalog, which has other content",
       [&] { PublishSigned({{"remote/News.txt", "other"}}, 2); }},
  };
  // A query only signs a request, and no reason shows it.
  Content::webRequestOverride = [](HttpRequest& request) { request.url += "?sign=secret"; };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [reason, publish] = cases[i];
    PublishSigned({{"remote/News.txt", "newer"}}, 3);
    publish();
    TakeRequested();

    EXPECT_THAT(Await(Content::CheckForCatalogUpdates()), IsEmpty()) << reason;
    // There is one new warning a turn, from the check. The direct call below throws its reason
    // without logging another.
    EXPECT_THAT(Logged(LogType::Warning), SizeIs(i + 1));
    EXPECT_THAT(Logged(LogType::Warning).back(),
                AllOf(StartsWith("The server's catalog is refused: "), HasSubstr(reason),
                      Not(HasSubstr("\n")), Not(HasSubstr("secret"))));
    EXPECT_THAT([&] { Await(Content::UpdateCatalogs({locator().id})); },
                ThrowsMessage<FormatException>(HasSubstr(reason)));
    // The hash and the signature are enough to refuse a catalog, so the catalog itself is not even
    // asked for.
    EXPECT_THAT(TakeRequested(), Each(AnyOf("/catalog.hash", "/catalog.sig"))) << reason;
    EXPECT_EQ(locator().localHash, installed);
    EXPECT_EQ(Text("News"), "new");
  }

  // A developer who has chosen the preview takes what is signed for it.
  Content::remoteChannel = [] { return CatalogSignature::kPreview; };
  signedFor(&Scope::channel, CatalogSignature::kPreview);
  UpdateCatalog();
  EXPECT_EQ(Text("News"), "elsewhere");
}

TEST_F(SignedContentTest, EachChannelKeepsItsOwnInstalledCatalogAndItsOwnRevision) {
  constexpr auto kRelease = CatalogSignature::kRelease;
  constexpr auto kPreview = CatalogSignature::kPreview;
  const std::string packaged = locator().localHash;
  const auto install = [&](const std::string& news, std::int64_t revision, const char* channel) {
    PublishNews(news, revision, channel);
    UpdateCatalog();
    // A complete download also removes files that are no longer used, so each install here puts
    // the files of the other channel to the test.
    DownloadAll();
    EXPECT_EQ(Text("News"), news);
  };
  const auto expectRefused = [&](std::int64_t revision, const char* channel, const std::string& reason) {
    PublishNews("refused", revision, channel);
    EXPECT_THAT(Await(Content::CheckForCatalogUpdates()), IsEmpty()) << reason;
    EXPECT_THAT(Logged(LogType::Warning), Contains(HasSubstr(reason)));
  };

  install("release 10", 10, kRelease);
  StartOn(kPreview);
  // The preview has no catalog of its own yet, so the packaged one applies and not the release's.
  // The cache lacks just the 3 bytes of its "old".
  EXPECT_EQ(locator().localHash, packaged);
  EXPECT_EQ(MissingBytes(), 3) << "The packaged catalog's News is missing.";
  install("preview 20", 20, kPreview);

  // A tester goes back to the release. A change after the first loads, as the start-up's comes after the
  // start scene, is followed at once.
  Content::remoteChannel = [] { return kRelease; };
  EXPECT_EQ(Text("News"), "release 10");
  expectRefused(30, kPreview, R"(it is signed for the channel "preview", not "release")");
  expectRefused(9, kRelease, "its revision 9 is older than the installed 10");
  // Revision 15 is below the preview's 20 and installs all the same, since a channel compares with
  // its own revision.
  install("release 15", 15, kRelease);
  const std::string release = locator().localHash;

  // And to the preview again, whose files the release's tidying has left.
  StartOn(kPreview);
  TakeFetched();
  EXPECT_EQ(MissingBytes(), 0);
  EXPECT_EQ(Text("News"), "preview 20");
  EXPECT_THAT(TakeFetched(), IsEmpty());
  expectRefused(18, kPreview, "its revision 18 is older than the installed 20");
  expectRefused(30, kRelease, R"(it is signed for the channel "release", not "preview")");
  install("preview 21", 21, kPreview);

  StartOn(kRelease);
  EXPECT_EQ(locator().localHash, release);
  EXPECT_EQ(MissingBytes(), 0);
  // Changing between the channels must not itself warn: the warnings are those of the refused
  // catalogs.
  EXPECT_THAT(Logged(LogType::Warning), Each(StartsWith("The server's catalog is refused: ")));
}

TEST_F(SignedContentTest, ADamagedCatalogOfTheOtherChannelIsWarnedOfOnceAndTheTidyingGoesOn) {
  StartOn(CatalogSignature::kPreview);
  PublishNews("preview", 20, CatalogSignature::kPreview);
  UpdateCatalog();
  DownloadAll();
  StartOn(CatalogSignature::kRelease);
  PublishNews("release", 10, CatalogSignature::kRelease);
  UpdateCatalog();
  for (const fs::path& file : fs::directory_iterator(cache)) {
    // Spoils the preview's catalog while the release is in use. The tidying then comes upon it, as
    // it needs the other channel's catalog to know which files to keep.
    if (file.filename().string().ends_with(".preview.catalog")) Files::Write(file, "damaged");
  }

  DownloadAll();
  EXPECT_EQ(MissingBytes(), 0);
  // A download and a question for the missing bytes have both run since the damage, and yet there
  // is one warning.
  EXPECT_THAT(Logged(LogType::Warning), ElementsAre(HasSubstr("preview")));
  EXPECT_THAT(Cached(),
              UnorderedElementsAre(HashOf(kRules), HashOf(kCard), HashOf(kTable), HashOf("release")))
      << "The files that only the preview used are gone.";
}

TEST_F(SignedContentTest, ACatalogCachedForBothChannelsIsUsedForNeither) {
  const std::string packaged = locator().localHash;
  PublishSigned({{"remote/News.txt", "either"}}, 10);
  UpdateCatalog();
  DownloadAll();
  // Where an earlier version kept the one catalog of both channels: by the application version and the
  // package alone.
  const fs::path shared =
      cache / (HashOf(app.version + HashOf(Files::ReadText(package / Catalog::kFileName))) + ".catalog");
  std::vector<fs::path> installed;
  for (const fs::path& file : fs::directory_iterator(cache)) {
    if (file.extension() == ".catalog") installed.push_back(file);
  }
  ASSERT_THAT(installed, SizeIs(1));
  // Under this name the catalog could belong to either channel. Neither start may use it, and each
  // gives a warning that names its own channel.
  fs::rename(installed.front(), shared);

  for (const char* channel : {CatalogSignature::kRelease, CatalogSignature::kPreview}) {
    StartOn(channel);
    EXPECT_EQ(locator().localHash, packaged) << channel;
    EXPECT_EQ(Text("Credits"), "us");
    EXPECT_EQ(MissingBytes(), 3) << "The packaged catalog's News is missing.";
    EXPECT_THAT(Logged(LogType::Warning).back(),
                AllOf(HasSubstr("cached catalog of an earlier version is not used"), HasSubstr(channel)));
  }
  EXPECT_THAT(Logged(LogType::Warning), SizeIs(2));

  // Its revision is no floor: a release above the packaged one installs, and its tidying removes it.
  StartOn(CatalogSignature::kRelease);
  // Revision 5 is below the 10 of the shared catalog and above the packaged 0, so it installs only
  // if the shared one does not count.
  PublishSigned({{"remote/News.txt", "release"}}, 5);
  UpdateCatalog();
  DownloadAll();
  EXPECT_EQ(Text("News"), "release");
  EXPECT_FALSE(exists(shared));
}

}  // namespace
}  // namespace korvane::test
