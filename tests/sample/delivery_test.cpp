#include <algorithm>
#include <set>

#include <csignal>

#include "korvane/platform/content/catalog.h"
#include "korvane/platform/content/catalog_signature.h"
#include "korvane/platform/content/packer.h"
#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/type.h"
#include "sample/backend/site.h"
#include "tests/sample/sample_test.h"

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

constexpr auto kAssemblyKey = "Korvane.HotUpdate";
/// What the sample's own script logs, and what it logs after `Forge`.
constexpr auto kGenuine = "Home is up";
constexpr auto kForged = "Evil is up";
/// Long enough for the sample to reach the download of its content, on a busy machine too.
constexpr int kSecondsToTheDownload = 20;

/// Changes a text in the assembly, which stays as long as it was and would run.
void Forge(const fs::path& assembly) {
  Bytes bytes = Files::ReadBytes(assembly);
  const std::string_view from("H\0o\0m\0e\0 \0i\0s", 13), to("E\0v\0i\0l", 7);
  const std::size_t at = AsText(bytes).find(from);
  ASSERT_NE(at, std::string_view::npos);
  std::ranges::copy(AsBytes(to), bytes.begin() + at);
  Files::Write(assembly, bytes);
}

/// The sample, pointed at servers that the test runs and at a copy of its remote content.
class DeliveryTest : public SampleTest {
 protected:
  DeliveryTest() {
    server->KeepRequests();
    Files::CreateFolder(served);
    fs::copy(KORVANE_SAMPLE_BUILD "/packed/remote", served);
    DeploymentSettings settings = backend::Site(*server, app.version, served).settings();
    settings.contentPublicKey = Encoding::ToBase64(publisher.publicKey());
    Files::Write(tempFolder / "settings.json", JsonUtility::ToJson(settings));
  }

  int StartGame(int seconds = 120, const std::string& launcher = "") {
    if (server) m_EarlierRequests = server->requests().size();
    return RunSample(
        fmt::format("--headless --settings settings.json --until-scene Home --seconds {}", seconds),
        launcher);
  }

  /// Publishes the test's script in place of the sample's, and gives what it logs.
  std::string PublishNewCode(const SigningKey& key) {
    const fs::path source = tempFolder / "source";
    fs::copy(KORVANE_SAMPLE_BUILD "/content/sample_content", source,
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    Files::Write(source / "remote/Korvane.HotUpdate.dll", Files::ReadBytes(KORVANE_TEST_SCRIPT));
    // For what the sample's build signed for: its own identifier, the release channel and its version.
    const auto built =
        CatalogSignature::Parse(Files::ReadText(KORVANE_SAMPLE_BUILD "/packed/remote/catalog.sig"));
    Packer::Pack(source, served.parent_path(), {.signingKey = key, .scope = built.scope});
    return "The new code runs on content " + ServedCatalog().hash().substr(0, 8);
  }

  /// The names of the content files that the latest start asked for.
  std::vector<std::string> Fetched() const {
    std::vector<std::string> names;
    const std::vector<backend::Request> requests = server->requests();
    for (const backend::Request& request : std::span(requests).subspan(m_EarlierRequests)) {
      if (request.path.starts_with("/content/")) names.push_back(fs::path(request.path).filename());
    }
    return names;
  }

  Catalog ServedCatalog() const { return Catalog::Parse(Files::ReadText(served / Catalog::kFileName)); }
  std::string AssemblyFile() const { return ServedCatalog().Find(kAssemblyKey)->sha256; }

  const SigningKey publisher = SigningKey::Generate();
  const fs::path served = tempFolder / "packed/remote";
  const fs::path cache = app.dataFolder / "content";
  std::optional<backend::Server> server{std::in_place};

 private:
  std::size_t m_EarlierRequests = 0;
};

TEST_F(DeliveryTest, AHotUpdateFetchesOnlyTheCatalogAndTheScriptAndRunsTheNewCode) {
  ASSERT_EQ(StartGame(), 0) << log;
  ASSERT_THAT(log, HasSubstr(kGenuine));
  const std::string oldAssembly = AssemblyFile();

  const std::string newCode = PublishNewCode(publisher);
  ASSERT_EQ(StartGame(), 0) << log;
  EXPECT_THAT(log, AllOf(HasSubstr(newCode), Not(HasSubstr(kGenuine))));
  const std::vector<std::string> fetched = Fetched();
  EXPECT_EQ(std::set(fetched.begin(), fetched.end()),
            (std::set<std::string>{Catalog::kHashFileName, CatalogSignature::kFileName, Catalog::kFileName,
                                   AssemblyFile()}));
  EXPECT_FALSE(exists(cache / oldAssembly));

  ASSERT_EQ(StartGame(), 0) << log;
  EXPECT_THAT(log, HasSubstr(newCode));
  EXPECT_THAT(Fetched(), ElementsAre(Catalog::kHashFileName));

  server.reset();
  ASSERT_EQ(StartGame(), 0) << log;
  EXPECT_THAT(log, HasSubstr(newCode)) << "The update must outlast its servers.";
}

TEST_F(DeliveryTest, AnUpdateSignedByAnotherKeyIsNeverRunAndTheInstalledContentStarts) {
  ASSERT_EQ(StartGame(), 0) << log;
  const std::string genuineAssembly = AssemblyFile();
  const SigningKey stranger = SigningKey::Generate();
  const std::string newCode = PublishNewCode(stranger);
  ASSERT_EQ(StartGame(), 0) << log;
  EXPECT_THAT(log, AllOf(HasSubstr(kGenuine), Not(HasSubstr(newCode)),
                         HasSubstr("[Warning] The server's catalog is refused: it is signed by another key: "
                                   "catalog.sig names " +
                                   Encoding::ToBase64(stranger.publicKey()))));
  EXPECT_THAT(Fetched(), ElementsAre(Catalog::kHashFileName, CatalogSignature::kFileName));
  EXPECT_TRUE(exists(cache / genuineAssembly));
}

TEST_F(DeliveryTest, AGameKilledDuringASignedUpdateFinishesItAtTheNextStart) {
  ASSERT_EQ(StartGame(), 0) << log;
  const std::string newCode = PublishNewCode(publisher);
  const std::string assembly = "/content/release/android/1.0.6/" + AssemblyFile();
  server->Route(assembly, backend::Reply{.body = Files::ReadText(served / AssemblyFile()),
                                         .fault = backend::Reply::Fault::Stall});

  constexpr int kKilled = 128 + SIGKILL;
  ASSERT_EQ(StartGame(120, fmt::format("timeout -s KILL {}", kSecondsToTheDownload)), kKilled) << log;
  ASSERT_THAT(Fetched(), Contains(AssemblyFile())) << "It was killed before the download.";

  server->Route(assembly, backend::Reply{.body = Files::ReadText(served / AssemblyFile())});
  ASSERT_EQ(StartGame(), 0) << log;
  EXPECT_THAT(log, HasSubstr(newCode));
  EXPECT_THAT(Fetched(), ElementsAre(Catalog::kHashFileName, AssemblyFile()));
}

TEST_F(DeliveryTest, ASecondStartFetchesNoContentFile) {
  ASSERT_EQ(StartGame(), 0) << log;
  EXPECT_THAT(Fetched(), Contains(AssemblyFile()).Times(1));

  ASSERT_EQ(StartGame(), 0) << log;
  EXPECT_THAT(log, HasSubstr(kGenuine));
  EXPECT_THAT(Fetched(), ElementsAre(Catalog::kHashFileName));
}

TEST_F(DeliveryTest, AScriptChangedInTheCacheIsFetchedAgain) {
  ASSERT_EQ(StartGame(), 0) << log;
  Forge(cache / AssemblyFile());

  ASSERT_EQ(StartGame(), 0) << log;
  EXPECT_THAT(log, AllOf(HasSubstr(kGenuine), Not(HasSubstr(kForged))));
  EXPECT_THAT(Fetched(), ElementsAre(Catalog::kHashFileName, AssemblyFile()));
}

TEST_F(DeliveryTest, AScriptChangedOnTheServerAndInTheCacheIsNeverRun) {
  Forge(served / AssemblyFile());
  Files::CreateFolder(cache);
  fs::copy(served / AssemblyFile(), cache);

  // The server's copy fails its check as it arrives, so the player is asked to retry, and Home waits.
  EXPECT_NE(StartGame(kSecondsToTheDownload), 0) << log;
  EXPECT_THAT(log, AllOf(HasSubstr("Korvane.HotUpdate does not match the catalog"),
                         HasSubstr("Message window: 检查更新失败"), Not(HasSubstr(kForged))));
  EXPECT_FALSE(exists(cache / AssemblyFile()));
}

}  // namespace
}  // namespace korvane::test
