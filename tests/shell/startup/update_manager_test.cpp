/*
 * Takes the update at the start through its outcomes: nothing to do, a download, a time-out,
 * damaged files, refused mobile data, and catalogs of the preview and release channels. A test
 * typically publishes or breaks something on the server, starts the game, and then compares
 * windows, logged messages and the number of requests per path. Helpers of the fixture hold the
 * sequences that recur, above all a failure with its window followed by a Retry. For signed
 * catalogs the order is fixed: trust the key, publish, sign, and start.
 */
#include "korvane/shell/startup/update_manager.h"

#include <algorithm>
#include <thread>

#include "korvane/platform/content/catalog.h"
#include "korvane/platform/content/catalog_signature.h"
#include "korvane/platform/content/content.h"
#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/crypto/signing_key.h"
#include "korvane/scripthost/domain/ilr_app.h"
#include "korvane/scripthost/ilr_manager.h"
#include "korvane/shell/content/addressables_define.h"
#include "korvane/shell/startup/game.h"
#include "korvane/shell/startup/preload_manager.h"
#include "korvane/ui/overlays/block_panel.h"
#include "korvane/ui/overlays/message_box.h"
#include "korvane/ui/panels/ui_manager.h"
#include "korvane/ui/scenes/scene_loader.h"
#include "tests/shell/startup/start_up_test.h"

namespace korvane::test {

namespace cards {
/// A game's own, of a name that the framework has taken.
class Slider : public Component {
 public:
  // Empty, because the test needs nothing but the name: registration compares it without the
  // namespace.
  static void Describe(Type<Slider>&) {}
};
}  // namespace cards

namespace {

using backend::Reply;
using testing::EndsWith;

// 64 bits wide, because the largest case, 5000 of these, is 5,242,880,000 bytes.
constexpr std::int64_t kMega = 1 << 20;
// An answer that never completes, so that a time limit has to end the request.
const Reply kNoAnswer{.body = "..", .fault = Reply::Fault::Stall};

TEST(SizeConvert, GivesWholeKilobytesOrMegabytesToTwoPlaces) {
  // Kilobytes are cut and megabytes rounded: 1,048,575 bytes are 1023.99 KB and read 1023KB, while
  // 1.125 MB reads 1.13MB. Zeros at the end are dropped, so 1.5 stays 1.5MB and 1 MB with 1 KB
  // more is 1MB.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0KB"},
      {1023, "0KB"},
      {kMega - 1, "1023KB"},
      {kMega, "1MB"},
      {kMega + 1024, "1MB"},
      {kMega * 9 / 8, "1.13MB"},
      {kMega * 3 / 2, "1.5MB"},
      {kMega * 5000, "5000MB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(UpdateManager::SizeConvert(bytes), text);
}

class UpdateManagerTest : public StartUpTest {
 protected:
  /// As after an earlier start.
  void Install() { std::filesystem::copy(served, app.dataFolder / "content"); }

  void StartOnMobileData() {
    // Both must be set before StartGame, which hands the settings on and starts the game.
    app.isMobilePlatform = true;
    device->network = Reachability::ViaCarrierData;
    StartGame();
  }

  void ExpectFailure(const std::string& message, const std::string& logged) {
    EXPECT_THAT(WaitForWindow(), ElementsAre("The update failed", HasSubstr(message), "Quit", "Retry"));
    // The matcher takes exactly one error, so a failure that is logged twice does not pass.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(logged)));
  }

  void RetryWithMendedServers() {
    // The servers must answer again before the click, since Retry may send its first request at
    // once.
    MendServers();
    Answer("Retry");
    WaitForHome();
    EXPECT_TRUE(PreloadManager::isPreloaded());
    // One request over the whole test: Retry repeats the update but not the version check before
    // it.
    EXPECT_EQ(RequestsFor(kGate), 1);
  }

  void ExpectTimeOutOf(const std::string& file) {
    server.Route(kContent + file, kNoAnswer);
    StartGame();
    // The clock may move once the request is under way; before that there is nothing to time out.
    WaitFor([&] { return RequestsFor(kContent + file) > 0; });
    EXPECT_EQ(loadingPanel()->contentLabel->text(), "Checking for updates...");
    // The limit is passed in two halves by moving the test's clock. After the first no error may
    // be there, after the second the window must come.
    clock->seconds += UpdateManager::timeout / 2;
    Step(2);
    EXPECT_THAT(TakeErrors(), IsEmpty());
    clock->seconds += UpdateManager::timeout / 2;
    ExpectFailure("The request timed out.", "热更资源下载超时");
  }

  /// Home opens with the installed content, and one warning names the URL and what the server answered.
  void ExpectToGoOnWithoutUpdate(const std::string& file, int status) {
    // Gives the update something to fetch, so that no request for it proves that the update was
    // left out.
    const std::string news = Publish("News", ".txt", "new");
    server.Route(kContent + file, Reply{.status = status});
    StartGame();
    WaitForHome();
    EXPECT_TRUE(PreloadManager::isPreloaded());
    EXPECT_EQ(RequestsFor(news), 0);
    EXPECT_THAT(
        Logged(LogType::Warning),
        ElementsAre(AllOf(HasSubstr("the installed content is used"),
                          EndsWith(fmt::format("{} for {}{}{}.", status, server.url(), kContent, file)))));
  }

  /// With one byte of its cached file changed and no content server, the load of `key` after the update asks,
  /// and Retry with the server back reaches Home with the script running.
  void ExpectRetryOfDamaged(const std::string& key) {
    // Damage comes before the start, so that the game meets it on its first load of the key.
    const std::string file = InstallDamaged(key);
    StartGame();
    ExpectRetryOf(key, file);
    WaitForHome();
    EXPECT_TRUE(ILRApp::isLoaded());
  }

  /// Changes one byte of the cached file of `key`, and has no content server answer. Gives the file's name.
  std::string InstallDamaged(const std::string& key) {
    // Must come before the byte is changed, because it copies the intact files that are served.
    Install();
    const std::string file = Catalog::Parse(Files::ReadText(served / Catalog::kFileName)).Find(key)->sha256;
    std::string bytes = Files::ReadText(app.dataFolder / "content" / file);
    // Flips one bit in the middle. The size and the name stay the same, so the content alone gives
    // the damage away.
    bytes[bytes.size() / 2] ^= 1;
    Files::Write(app.dataFolder / "content" / file, bytes);
    server.Route("/content/", Reply{.body = "..", .fault = Reply::Fault::Cut});
    return file;
  }

  /// The window names the failed download; Retry with the server back fetches the file again.
  void ExpectRetryOf(const std::string& key, const std::string& file) {
    const std::string failure =
        fmt::format("The download of {} from {}{}{} failed", key, server.url(), kContent, file);
    EXPECT_THAT(WaitForWindow(), ElementsAre("The update failed", HasSubstr(failure), "Quit", "Retry"));
    EXPECT_FALSE(UIManager::IsPanelShow<BlockPanel>()) << "Nothing covers the window.";
    if (UIManager::IsPanelShow<LoadingPanel>()) {
      // The sibling with the higher index is drawn later, and so on top.
      EXPECT_GT(UIManager::FindPanel<MessageBox>()->transform().siblingIndex(),
                loadingPanel()->transform().siblingIndex());
    }
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(failure)));

    MendServers();
    Answer("Retry");
    // The first request is the one that failed, the second comes from Retry.
    WaitFor([&] { return RequestsFor(kContent + file) == 2; });
    EXPECT_THAT(TakeErrors(), IsEmpty());
  }

  static bool isBarShown() { return loadingPanel()->progressbar->gameObject().activeSelf(); }

  void TrustPublisher() {
    // Held in the deployment settings, so a later MendServers would drop the key again.
    app.deployment.contentPublicKey = Encoding::ToBase64(publisher.publicKey());
    Application::Configure(app);
  }

  /// Signs what is served for this channel at this revision, and gives its hash.
  std::string SignServed(const std::string& channel, std::int64_t revision) {
    // Call this after the last Publish, which rewrites the catalog and its hash but no signature.
    // The catalog is written anew with the revision in its text, so the hash is taken from that
    // new text, and the signature is made over the new hash.
    const Catalog catalog = Catalog::Parse(Files::ReadText(served / Catalog::kFileName));
    const std::string text = Catalog::ToText(catalog.Closure(catalog.keys()), revision);
    const std::string hash = Catalog::HashOf(AsBytes(text));
    Files::Write(served / Catalog::kFileName, text);
    Files::Write(served / Catalog::kHashFileName, hash);
    Files::Write(served / CatalogSignature::kFileName,
                 CatalogSignature::Make(
                     publisher, hash,
                     {.identifier = app.identifier, .channel = channel, .appVersion = "1.0.6"}, revision));
    return hash;
  }

  /// Installs what is served as the preview's catalog, as a tester's earlier start did, and gives the file
  /// that it is kept in.
  std::filesystem::path InstallPreview() {
    // No game runs yet, so the folder, the channel, the URL and the request hook are set by hand
    // before the check reads them.
    Content::setRuntimePath(KORVANE_SAMPLE_PACKED "/packaged");
    Content::remoteChannel = [] { return CatalogSignature::kPreview; };
    Content::remoteLoadPath = [url = server.url()] { return url + "/content/preview/android/1.0.6"; };
    Content::webRequestOverride = AddressablesDefine::OverrideDefaultWebRequest;
    Await(Content::UpdateCatalogs(Await(Content::CheckForCatalogUpdates())));
    for (const auto& file : std::filesystem::directory_iterator(app.dataFolder / "content")) {
      // The channel is part of the file's name, which tells this catalog from one of the release.
      if (file.path().string().ends_with(".preview.catalog")) return file.path();
    }
    throw IOException("No preview catalog was installed.");
  }

  /// Starts as a tester does, whom developer.json gives the preview channel.
  void StartOnThePreview() {
    Files::Write(app.dataFolder / "developer.json", R"({"enableAddressablePreview": true})");
    // Removes the channel that InstallPreview set by hand, so that developer.json decides.
    Content::remoteChannel = nullptr;
    StartGame();
  }

  static constexpr auto kPreviewContent = "/content/preview/android/1.0.6/";
  const SigningKey publisher = SigningKey::Generate();
  // Tests sign at one or two above this revision, so that what they serve is newer than the
  // package.
  const std::int64_t packaged =
      Catalog::Parse(Files::ReadText(KORVANE_SAMPLE_PACKED "/packaged/catalog.json")).revision();
};

TEST_F(UpdateManagerTest, AFirstStartWithTheServersDownOffersARetryOrTheWayOut) {
  // A port below the ephemeral range, so that no other test's server can be given it meanwhile.
  const std::string nobody = "http://127.0.0.1:1";
  // Both the gate and the content are out of reach. The gate's failure is logged and passed, and
  // the update's failure then opens the window, which makes the two errors below.
  app.deployment.gateUrl = app.deployment.contentBaseUrl = nobody;
  StartGame();
  EXPECT_THAT(WaitForWindow(), ElementsAre("The update failed", Not(IsEmpty()), "Quit", "Retry"));
  EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("检查客户端版本失败 "), Not(IsEmpty())));
  EXPECT_THAT(Logged(LogType::Warning), ElementsAre(HasSubstr("The request for " + nobody)));

  // The second failure comes while the window is still closing.
  Answer("Retry");
  // Taking the errors above emptied the list, so an error here belongs to the second try.
  WaitFor([this] { return !TakeErrors().empty(); });
  // Lets the first window finish closing, so that the next wait finds the second one.
  Advance(1);
  EXPECT_THAT(WaitForWindow(), ElementsAre("The update failed", Not(IsEmpty()), "Quit", "Retry"));
  EXPECT_FALSE(Application::isQuitting());
  Answer("Quit");
  EXPECT_TRUE(Application::isQuitting());
}

TEST_F(UpdateManagerTest, AContentSystemThatCannotStartOffersARetry) {
  StartGame();
  // The loading panel and the message box are made while the package can still be read. Once the
  // path is gone, the failure would have no window to show itself in.
  Await(UIManager::PreloadPanelAsync("LoadingPanel"));
  MessageBox::GetSafeInstance();
  const std::filesystem::path package = Content::runtimePath();
  Content::setRuntimePath(tempFolder / "gone");
  ExpectFailure("gone/catalog.json", "gone/catalog.json");

  // The package must be back before Retry, which starts the content system again.
  Content::setRuntimePath(package);
  RetryWithMendedServers();
}

TEST_F(UpdateManagerTest, ACatalogCheckThatTimesOutOffersARetry) {
  ExpectTimeOutOf("catalog.hash");
  RetryWithMendedServers();
}

TEST_F(UpdateManagerTest, ACatalogCheckThatFindsNoCatalogGoesOnWithAWarning) {
  ExpectToGoOnWithoutUpdate("catalog.hash", 404);
}

TEST_F(UpdateManagerTest, ACatalogCheckThatGetsNoSignatureGoesOnWithAWarning) {
  // Only with a key is the signature fetched.
  app.deployment.contentPublicKey = Encoding::ToBase64(SigningKey::Generate().publicKey());
  ExpectToGoOnWithoutUpdate("catalog.sig", 500);
  EXPECT_EQ(RequestsFor(kContent + std::string("catalog.sig")), 1);
}

TEST_F(UpdateManagerTest, ACatalogUpdateThatTimesOutOffersARetry) {
  // A changed catalog makes the check go on to catalog.json; with an unchanged one the hash would
  // be enough.
  Publish("News", ".txt", "new");
  ExpectTimeOutOf("catalog.json");
}

TEST_F(UpdateManagerTest, ACatalogUpdateThatFailsOtherwiseShowsItsError) {
  const std::string news = Publish("News", ".txt", "new");
  // The hash is still served, so the check finds an update and the failure falls on the catalog
  // itself.
  server.Route(kContent + std::string("catalog.json"), Reply{.status = 503});
  StartGame();
  const std::string url = server.url() + kContent + "catalog.json";
  ExpectFailure("503 for " + url, "503 for " + url);
  RetryWithMendedServers();
  EXPECT_EQ(RequestsFor(news), 1);
}

TEST_F(UpdateManagerTest, ADownloadThatFailsIsRetriedFromTheCheck) {
  const std::string news = Publish("News", ".txt", "new");
  // The catalog holds the hash of "new", so this answer arrives whole and is still refused.
  server.Route(news, Reply{.body = "old"});
  StartGame();
  ExpectFailure("News does not match", "News does not match");
  EXPECT_TRUE(isBarShown());

  MendServers();
  Answer("Retry");
  // The bar goes and the first text returns, which shows that Retry begins at the check and not at
  // the download.
  WaitFor([] { return !isBarShown(); });
  EXPECT_EQ(loadingPanel()->contentLabel->text(), "Checking for updates...");
  WaitForHome();
  // One request got the wrong content and one, after Retry, the right one.
  EXPECT_EQ(RequestsFor(news), 2);
  EXPECT_EQ(RequestsFor(kGate), 1);
}

TEST_F(UpdateManagerTest, ADamagedSceneThatCannotBeFetchedAgainOffersARetryThatFetchesIt) {
  ExpectRetryOfDamaged("Home");
}

TEST_F(UpdateManagerTest, ADamagedSceneBehindTheLoadingScreenAsksInAWindowOverIt) {
  // "Home" stays intact, so the game gets there and the damage is met on the later scene change.
  const std::string file = InstallDamaged("Controls");
  StartGame();
  WaitForHome();
  SceneLoader::LoadScene("Controls", /*showLoading=*/true);
  WaitFor([] { return UIManager::IsPanelShow<LoadingPanel>(); });
  ExpectRetryOf("Controls", file);
  // Waits for the end of the load too, as the scene's name alone does not say that loading is
  // over.
  WaitFor([] { return SceneLoader::currentSceneName() == "Controls" && !SceneLoader::isLoading(); });
}

TEST_F(UpdateManagerTest, ADamagedScriptAssemblyThatCannotBeFetchedAgainOffersARetryThatFetchesIt) {
  // The script host loads it blocking.
  ExpectRetryOfDamaged(ILRManager::kAssemblyKey);
}

TEST_F(UpdateManagerTest, AStalledDownloadNamesItsFileAndItsUrlInTheLog) {
  const std::string news = Publish("News", ".txt", "new");
  server.Route(news, kNoAnswer);
  StartGame();
  // Sooner than the 30 s that a player's download may stall for.
  Content::webRequestOverride = [sign = Content::webRequestOverride](HttpRequest& request) {
    sign(request);
    request.stallSeconds = 1;
  };
  // The player reads a short text, while the file and its URL go to the log.
  EXPECT_THAT(WaitForWindow(), ElementsAre("The update failed", "The request timed out.", "Quit", "Retry"));
  EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(StartsWith("热更资源下载超时"),
                                              HasSubstr("News from " + server.url() + news))));
}

TEST_F(UpdateManagerTest, ADownloadShowsItsSizeItsProgressAndItsSpeed) {
  // With the rest installed, the film is the whole download, and the size shown is exactly its
  // 2MB.
  Install();
  const std::string film(2 * kMega, 'x');
  server.Route(Publish("Film", ".bytes", film), Reply{.body = film, .fault = Reply::Fault::Stall});
  StartGame();
  WaitFor([] { return loadingPanel() && loadingPanel()->contentLabel->text() == "Update size: 2MB"; });
  EXPECT_TRUE(isBarShown());

  // No frame runs until half of the file is there, so all of that counts for the first figure.
  const auto isHalf = [](const std::filesystem::directory_entry& file) {
    // Just under half of the film will do: 1,048,576 - 8,192 = 1,040,384 bytes.
    return file.file_size() > kMega - 8192;
  };
  for (int tries = 0;
       std::ranges::none_of(std::filesystem::directory_iterator(app.dataFolder / "content"), isHalf);
       ++tries) {
    // At 10 ms a round, this gives up after about a minute.
    ASSERT_LT(tries, 6000);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  const Ref<Text> speed = loadingPanel()->subContentLabel;
  // The first figure comes between 0.44 and 0.54 seconds of game time. It must still stand at 1.44
  // and have changed by 1.58, so figures follow each other about a second apart.
  Advance(0.44f);
  EXPECT_EQ(speed->text(), "");
  Advance(0.1f);
  const std::string first = speed->text();
  EXPECT_THAT(first, testing::MatchesRegex("Speed: (1MB|[0-9]{3,4}KB)/s"));
  Advance(0.9f);
  EXPECT_EQ(speed->text(), first);
  Advance(0.14f);
  // The server has stalled by now, so the second figure covers little more than what was missing
  // from the first half. An average since the start would still show hundreds of kilobytes.
  EXPECT_THAT(speed->text(), testing::MatchesRegex("Speed: [0-9]{1,2}KB/s"));
  EXPECT_NEAR(loadingPanel()->progressbar->normalizedValue(), 0.5f, 0.02f);
}

TEST_F(UpdateManagerTest, MobileDataIsUsedOnlyOnceThePlayerAgrees) {
  Install();
  const std::string film = Publish("Film", ".bytes", std::string(5 * kMega, 'x'));
  StartOnMobileData();
  EXPECT_THAT(WaitForWindow(),
              ElementsAre("Notice", "There are 5MB to download. Go on over mobile data?", "Quit", "OK"));
  // The question comes before the first byte of the film is asked for.
  EXPECT_EQ(RequestsFor(film), 0);

  Answer("OK");
  WaitFor([] { return loadingPanel()->contentLabel->text() == "The update is complete"; });
  WaitForHome();
  EXPECT_EQ(RequestsFor(film), 1);
  EXPECT_FALSE(UIManager::IsPanelShow<LoadingPanel>());
}

TEST_F(UpdateManagerTest, RefusingMobileDataQuits) {
  StartOnMobileData();
  WaitForWindow();
  Answer("Quit");
  EXPECT_TRUE(Application::isQuitting());
  // Requests for the catalog's files make up the whole count, so no content was fetched before the
  // player refused.
  EXPECT_EQ(RequestsFor(kContent), RequestsFor(kContent + std::string("catalog.")));
}

TEST_F(UpdateManagerTest, WithNothingToDownloadMobileDataRaisesNoQuestion) {
  Install();
  StartOnMobileData();
  WaitForHome();
  // The check alone is that one request, since the installed catalog equals the one served.
  EXPECT_EQ(RequestsFor(kContent), 1);
}

TEST_F(UpdateManagerTest, BackFromThePreviewTheReleaseStartsOnItsOwnCatalogAndTakesItsUpdate) {
  TrustPublisher();
  Publish("News", ".txt", "preview");
  // The preview gets the higher revision on purpose. The release's lower one must still be taken
  // below, so one channel's revision must not hold back the other's.
  const std::string preview = SignServed(CatalogSignature::kPreview, packaged + 2);
  InstallPreview();
  ASSERT_EQ(Content::resourceLocators().at(0).localHash, preview);

  // Then developer.json went, and the start is on the release.
  Content::remoteChannel = nullptr;
  const std::string news = Publish("News", ".txt", "release");
  const std::string release = SignServed(CatalogSignature::kRelease, packaged + 1);
  StartGame();
  WaitForHome();
  EXPECT_EQ(RequestsFor(news), 1);
  EXPECT_EQ(Content::Load<TextAsset>("News")->text(), "release");
  EXPECT_EQ(AddressablesDefine::GetLocalCatalogHash(8), release.substr(0, 8));
  EXPECT_THAT(Logged(LogType::Warning), IsEmpty());
  EXPECT_THAT(Logged(LogType::Log), Not(Contains(HasSubstr("channel"))));

  // Switching the channel back shows that the release's update did not overwrite the preview's
  // catalog.
  Content::remoteChannel = [] { return CatalogSignature::kPreview; };
  EXPECT_EQ(Content::resourceLocators().at(0).localHash, preview) << "The preview's catalog was kept.";
}

TEST_F(UpdateManagerTest, APreviewSessionOpensNothingOfTheRelease) {
  TrustPublisher();
  Publish("News", ".txt", "preview");
  const std::string preview = SignServed(CatalogSignature::kPreview, packaged + 2);
  const std::filesystem::path installed = InstallPreview();
  // Beside it, the one that both channels shared in an earlier version, which a release store warns of.
  Files::Write(installed.parent_path() / installed.stem().stem().concat(".catalog"), "{}");

  StartOnThePreview();
  WaitForHome();
  EXPECT_THAT(Logged(LogType::Warning), IsEmpty());
  EXPECT_THAT(Logged(LogType::Log), Contains(HasSubstr("The content comes from the preview channel")));
  EXPECT_EQ(AddressablesDefine::GetLocalCatalogHash(), preview);
  EXPECT_EQ(Content::Load<TextAsset>("News")->text(), "preview");
  EXPECT_GT(RequestsFor(kPreviewContent), 0);
  EXPECT_EQ(RequestsFor("/content/release/"), 0);
}

TEST_F(UpdateManagerTest, APreviewSessionRefusesACatalogSignedForTheRelease) {
  TrustPublisher();
  const std::string news = Publish("News", ".txt", "for the players");
  // The same folder is served under the preview's URL, so the tester gets a genuine signature for
  // the wrong channel.
  SignServed(CatalogSignature::kRelease, packaged + 1);
  StartOnThePreview();
  WaitForHome();
  EXPECT_THAT(Logged(LogType::Warning),
              ElementsAre(HasSubstr(R"(it is signed for the channel "release", not "preview")")));
  EXPECT_EQ(AddressablesDefine::GetLocalCatalogHash(), "FP");
  EXPECT_FALSE(Content::Load<TextAsset>("News"));
  // The signature is refused before the catalog is asked for.
  EXPECT_EQ(RequestsFor(kPreviewContent + std::string("catalog.json")), 0);
}

TEST_F(UpdateManagerTest, ADamagedCatalogIsNamedInItsWarning) {
  Publish("News", ".txt", "preview");
  const std::filesystem::path installed = InstallPreview();
  // Cut off after its first character, the file cannot be parsed. The start goes on with a single
  // warning that gives the path and the reason.
  Files::Write(installed, "{");
  StartOnThePreview();
  WaitForHome();
  EXPECT_THAT(Logged(LogType::Warning),
              ElementsAre(AllOf(StartsWith("The cached catalog of the preview channel is damaged"),
                                HasSubstr(installed.string() + ": Malformed JSON"))));
}

TEST_F(UpdateManagerTest, AGamesRegistrationThatFailsEndsTheStartWithItsError) {
  // Wrapped in a function because the matcher makes the call itself and catches what it throws.
  const auto start = [] {
    Game::Start({.packagedContent = KORVANE_SAMPLE_PACKED "/packaged",
                 .registerComponents = [] { ComponentTypes::Register<cards::Slider>(); }});
  };
  EXPECT_THAT(start, ThrowsMessage<InvalidOperationException>("Two components are named Slider."));
  EXPECT_FALSE(SceneManager::Find("Boot")) << "The start scene did not open.";
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(UpdateManagerTest, AFailedPreloadIsLoggedAndHomeStillOpens) {
  // The catalog has the right hash for this text, so the download succeeds and the failure comes
  // when the terms are read during the preload.
  Publish("Localization", ".terms", "not a table of terms");
  StartGame();
  WaitForHome();
  EXPECT_THAT(TakeErrors(),
              ElementsAre(AllOf(StartsWith("资源预加载失败，错误信息："), HasSubstr("Localization"))));
  EXPECT_FALSE(PreloadManager::isPreloaded());
  EXPECT_FALSE(UIManager::IsPanelShow<LoadingPanel>());
}

}  // namespace
}  // namespace korvane::test
