#include <algorithm>
#include <set>

#include "korvane/platform/content/catalog.h"
#include "korvane/platform/content/packer.h"
#include "sample/backend/site.h"
#include "tests/sample/sample_test.h"

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

constexpr auto kAssemblyKey = "Korvane.HotUpdate";
/// What the sample's own script logs, and what it logs after `Forge`.
constexpr auto kGenuine = "Home is up";
constexpr auto kForged = "Evil is up";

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
    Files::CreateFolder(served);
    fs::copy(KORVANE_SAMPLE_BUILD "/packed/remote", served);
    const DeploymentSettings settings = backend::Site(*server, app.version, served).settings();
    Files::Write(
        tempFolder / "settings.json",
        fmt::format(
            R"({{"gateUrl": "{}", "contentBaseUrl": "{}", "contentSigningKey": "{}", "timeServiceUrl": "{}"}})",
            settings.gateUrl, settings.contentBaseUrl, settings.contentSigningKey, settings.timeServiceUrl));
  }

  int StartGame(int seconds = 120) {
    if (server) m_EarlierRequests = server->requests().size();
    return RunSample(
        fmt::format("--headless --settings settings.json --until-scene Home --seconds {}", seconds));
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

  const fs::path source = tempFolder / "source";
  fs::copy(KORVANE_SAMPLE_BUILD "/content", source, fs::copy_options::recursive);
  Files::Write(source / "remote/Korvane.HotUpdate.dll", Files::ReadBytes(KORVANE_TEST_SCRIPT));
  Packer::Pack(source, served.parent_path());
  const std::string newCode = "The new code runs on content " + ServedCatalog().hash().substr(0, 8);

  ASSERT_EQ(StartGame(), 0) << log;
  EXPECT_THAT(log, AllOf(HasSubstr(newCode), Not(HasSubstr(kGenuine))));
  const std::vector<std::string> fetched = Fetched();
  EXPECT_EQ(std::set(fetched.begin(), fetched.end()),
            (std::set<std::string>{Catalog::kHashFileName, Catalog::kFileName, AssemblyFile()}));
  EXPECT_FALSE(exists(cache / oldAssembly));

  server.reset();
  ASSERT_EQ(StartGame(), 0) << log;
  EXPECT_THAT(log, HasSubstr(newCode)) << "The update must outlast its servers.";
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

  ASSERT_EQ(StartGame(), 0) << log;
  EXPECT_THAT(log, AllOf(HasSubstr("Korvane.HotUpdate does not match the catalog"), Not(HasSubstr(kForged))));
  EXPECT_FALSE(exists(cache / AssemblyFile()));
}

}  // namespace
}  // namespace korvane::test
