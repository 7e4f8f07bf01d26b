/*
 * Serves packed content from a local server and checks how its URLs are built and signed, what the
 * server answers, and which catalog counts as installed. The fixture packs one file, sets the
 * packaged part aside as the installed content and serves the packed remote folder. Packing again
 * therefore changes what the server offers but not what is installed. Client settings sit in the
 * deployment record and are handed over by configuring the application again.
 */
#include "korvane/shell/content/addressables_define.h"

#include <arpa/inet.h>

#include "korvane/online/services/network_date_time_offset.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/net/url.h"
#include "sample/backend/site.h"
#include "tests/support/content/test_content.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

class AddressablesDefineTest : public EngineTest {
 protected:
  AddressablesDefineTest() {
    // Requests have to be kept from the start, since tests look at the last one to see its path
    // and headers.
    server.KeepRequests();
    // The packaged files are copied out of the packing folder, so that a later PackContent into
    // the same temporary folder leaves the installed content alone.
    std::filesystem::copy(PackContent(tempFolder, {{"remote/News.txt", "old"}}) / "packaged",
                          tempFolder / "package");
    Content::setRuntimePath(tempFolder / "package");
    app.deployment = site.settings();
    Application::Configure(app);
    AddressablesDefine::SetAddressableInternalIdTransformFunc();
  }

  /// The signed URL of a file of the content.
  static std::string SignedUrl(const std::string& file) {
    HttpRequest request{.url = AddressablesDefine::RemoteLoadPath() + "/" + file};
    // The request is signed in place: its URL is replaced by one that carries the signature and
    // the time.
    AddressablesDefine::OverrideDefaultWebRequest(request);
    return request.url;
  }

  // Changes the key on the client's side only. The site keeps the one it was built with, so a
  // different key here makes the two disagree.
  void SetSigningKey(const std::string& key) {
    app.deployment.contentSigningKey = key;
    Application::Configure(app);
  }

  // The server is declared before the site, which is built on it; members are constructed in this
  // order and destroyed in reverse.
  backend::Server server;
  backend::Site site{server, app.version, tempFolder / "packed/remote"};
};

TEST_F(AddressablesDefineTest, SignsTheKeyThePathAndTheTime) {
  SetSigningKey("key");
  // The time is part of both the digest and the query, so the clock is set to a known value first.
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
  // These come back unchanged: a URL that is already signed, so signing twice does no harm, a file
  // URL, whose backslash is kept as well, and a URL without a path.
  for (const std::string& url : std::vector<std::string>{expected, "file:///a\\b", "https://cdn.invalid"})
    EXPECT_EQ(sign(url), url);
}

TEST_F(AddressablesDefineTest, TheServiceAnswersOnlyToItsOwnKey) {
  SetSigningKey("stolen");
  EXPECT_THAT([&] { Await(Content::LoadAsync<TextAsset>("News")); },
              ThrowsMessage<IOException>(AllOf(HasSubstr("403"), Not(HasSubstr("stolen")))));

  // The same asset loads once the key is right, so the earlier refusal is not remembered.
  SetSigningKey(site.settings().contentSigningKey);
  EXPECT_EQ(Await(Content::LoadAsync<TextAsset>("News"))->text(), "old");
  EXPECT_THAT(server.requests().back().path, StartsWith("/content/release/android/1.0.6/"));
}

/// The whole reply to a GET of `url`, as it comes over the wire.
std::string RawReply(const std::string& url, const std::string& acceptEncoding) {
  // Works on a bare socket, because the game's own client would undo the compression before the
  // test could see it. The host must be a dotted address, since inet_addr looks up no names.
  const Url parts = Url::Parse(url);
  const int peer = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{.sin_family = AF_INET,
                      .sin_port = htons(static_cast<std::uint16_t>(parts.port)),
                      .sin_addr = {inet_addr(parts.host.c_str())}};
  EXPECT_EQ(connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::string request =
      fmt::format("GET {}?{} HTTP/1.1\r\nHost: {}\r\n", parts.path, parts.query, parts.host);
  // An empty value leaves the header out altogether, which is a case of its own in the table
  // below.
  if (!acceptEncoding.empty()) request += "Accept-Encoding: " + acceptEncoding + "\r\n";
  request += "\r\n";
  // With MSG_NOSIGNAL a connection closed by the server gives an error here, not a SIGPIPE that
  // would end the test program.
  send(peer, request.data(), request.size(), MSG_NOSIGNAL);
  // Tells the server that nothing more will be sent. The loop below reads until the server closes
  // its side, so no length has to be parsed from the reply.
  shutdown(peer, SHUT_WR);
  std::string reply;
  char buffer[4096];
  for (ssize_t size = 0; (size = read(peer, buffer, sizeof buffer)) > 0;) reply.append(buffer, size);
  close(peer);
  return reply;
}

TEST_F(AddressablesDefineTest, TheCatalogGoesCompressedToAClientThatTakesIt) {
  const std::string catalog = Files::ReadText(tempFolder / "packed/remote/catalog.json");
  // Names match in either case, and a weight above zero is enough. A star takes in gzip, but an
  // explicit "gzip;q=0" wins over the star.
  const std::pair<const char*, bool> cases[] = {{"gzip", true},      {"deflate, GZIP;q=0.5", true},
                                                {"br, *", true},     {"gzip;q=0, *", false},
                                                {"identity", false}, {"", false}};
  for (const auto& [accepted, isCompressed] : cases) {
    const std::string reply = RawReply(SignedUrl("catalog.json"), accepted);
    EXPECT_EQ(reply.find("\r\nContent-Encoding: gzip\r\n") != std::string::npos, isCompressed) << accepted;
    EXPECT_EQ(reply.ends_with("\r\n\r\n" + catalog), !isCompressed) << accepted;
  }
  EXPECT_THAT(RawReply(SignedUrl("catalog.hash"), "gzip"), Not(HasSubstr("Content-Encoding")));
  // The game's own request takes it, and reads it as it was.
  EXPECT_EQ(Await(Http::Send({.url = SignedUrl("catalog.json")})).text, catalog);
  EXPECT_THAT(server.requests().back().headers, Contains(Pair("accept-encoding", HasSubstr("gzip"))));
}

TEST_F(AddressablesDefineTest, ADeveloperCanChooseThePreviewContent) {
  Files::Write(app.dataFolder / "developer.json", R"({"enableAddressablePreview": true})");
  // Only the channel in the path differs, "preview" in place of "release"; platform and version
  // stay the same.
  EXPECT_EQ(AddressablesDefine::RemoteLoadPath(), server.url() + "/content/preview/android/1.0.6");
  EXPECT_EQ(Content::remoteChannel(), "preview") << "Its catalog must be signed for the preview.";
}

TEST_F(AddressablesDefineTest, TellsWhichCatalogIsInstalled) {
  // The content as packaged answers "FP", and the asked length of 1 does not shorten it.
  EXPECT_EQ(AddressablesDefine::GetLocalCatalogHash(1), "FP");

  const auto packed = PackContent(tempFolder, {{"remote/News.txt", "new"}});
  Await(Content::UpdateCatalogs(Await(Content::CheckForCatalogUpdates())));
  const std::string hash = Files::ReadText(packed / "remote/catalog.hash").substr(0, 64);
  EXPECT_EQ(AddressablesDefine::GetLocalCatalogHash(8), hash.substr(0, 8));
  // Only a length within the hash cuts it, as 8 does above. Negative, zero and overlong lengths
  // all give the whole 64 characters.
  for (const int whole : {-1, 0, 100}) EXPECT_EQ(AddressablesDefine::GetLocalCatalogHash(whole), hash);

  Content::setRuntimePath(tempFolder / "nowhere");
  // Content that cannot be found gives an empty hash and one warning, not an exception.
  EXPECT_EQ(AddressablesDefine::GetLocalCatalogHash(), "");
  EXPECT_THAT(Logged(LogType::Warning), ElementsAre(StartsWith("获取本地资源版本哈希值错误：")));
}

}  // namespace
}  // namespace korvane::test
