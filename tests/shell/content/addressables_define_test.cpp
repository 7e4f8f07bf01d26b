#include "korvane/shell/content/addressables_define.h"

#include "korvane/online/services/network_date_time_offset.h"
#include "korvane/platform/core/files.h"
#include "sample/backend/site.h"
#include "tests/support/content/test_content.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

class AddressablesDefineTest : public EngineTest {
 protected:
  AddressablesDefineTest() {
    server.KeepRequests();
    std::filesystem::copy(PackContent(tempFolder, {{"remote/News.txt", "old"}}) / "packaged",
                          tempFolder / "package");
    Content::setRuntimePath(tempFolder / "package");
    app.deployment = site.settings();
    Application::Configure(app);
    AddressablesDefine::SetAddressableInternalIdTransformFunc();
  }

  void SetSigningKey(const std::string& key) {
    app.deployment.contentSigningKey = key;
    Application::Configure(app);
  }

  backend::Server server;
  backend::Site site{server, app.version, tempFolder / "packed/remote"};
};

TEST_F(AddressablesDefineTest, SignsTheKeyThePathAndTheTime) {
  SetSigningKey("key");
  NetworkDateTimeOffset::CalibrateCurrentDateTime(1'700'000'000'123);
  const auto sign = [](const std::string& url) {
    HttpRequest request{.url = url};
    AddressablesDefine::OverrideDefaultWebRequest(request);
    return request.url;
  };

  // The digest is md5sum's, of "key/release/catalog.hash1700000000123".
  const std::string expected =
      "https://cdn.invalid/release/catalog.hash?sign=024de35bfffb14ef36bb6a2d80381583&t=1700000000123";
  EXPECT_EQ(sign("https://cdn.invalid/release/catalog.hash"), expected);
  EXPECT_EQ(sign("https://cdn.invalid\\release\\catalog.hash"), expected);
  for (const std::string& url : std::vector<std::string>{expected, "file:///a\\b", "https://cdn.invalid"})
    EXPECT_EQ(sign(url), url);
}

TEST_F(AddressablesDefineTest, TheServiceAnswersOnlyToItsOwnKey) {
  SetSigningKey("stolen");
  EXPECT_THAT([&] { Await(Content::LoadAsync<TextAsset>("News")); },
              ThrowsMessage<IOException>(AllOf(HasSubstr("403"), Not(HasSubstr("stolen")))));

  SetSigningKey(site.settings().contentSigningKey);
  EXPECT_EQ(Await(Content::LoadAsync<TextAsset>("News"))->text(), "old");
  EXPECT_THAT(server.requests().back().path, StartsWith("/content/release/android/1.0.6/"));
}

TEST_F(AddressablesDefineTest, ADeveloperCanChooseThePreviewContent) {
  Files::Write(app.dataFolder / "developer.json", R"({"enableAddressablePreview": true})");
  EXPECT_EQ(AddressablesDefine::RemoteLoadPath(), server.url() + "/content/preview/android/1.0.6");
  EXPECT_EQ(Content::remoteChannel(), "preview") << "Its catalog must be signed for the preview.";
}

TEST_F(AddressablesDefineTest, TellsWhichCatalogIsInstalled) {
  EXPECT_EQ(AddressablesDefine::GetLocalCatalogHash(1), "FP");

  const auto packed = PackContent(tempFolder, {{"remote/News.txt", "new"}});
  Await(Content::UpdateCatalogs(Await(Content::CheckForCatalogUpdates())));
  const std::string hash = Files::ReadText(packed / "remote/catalog.hash").substr(0, 64);
  EXPECT_EQ(AddressablesDefine::GetLocalCatalogHash(8), hash.substr(0, 8));
  for (const int whole : {-1, 0, 100}) EXPECT_EQ(AddressablesDefine::GetLocalCatalogHash(whole), hash);

  Content::setRuntimePath(tempFolder / "nowhere");
  EXPECT_EQ(AddressablesDefine::GetLocalCatalogHash(), "");
  EXPECT_THAT(Logged(LogType::Warning), ElementsAre(StartsWith("获取本地资源版本哈希值错误：")));
}

}  // namespace
}  // namespace korvane::test
