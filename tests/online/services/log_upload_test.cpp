#include "korvane/online/protobuf/handshake_failed_fixer.h"
#include "korvane/online/services/cls_signature.h"
#include "korvane/online/services/components.h"
#include "korvane/online/services/tencent_cls_log_listener.h"
#include "korvane/platform/core/preferences.h"
#include "korvane/platform/net/certificates.h"
#include "korvane/platform/net/http.h"
#include "sample/backend/log_sink.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

class LogUploadTest : public EngineTest {
 protected:
  LogUploadTest() { RegisterOnlineServicesComponents(); }

  Ref<TencentClsLogListener> StartListener() {
    const auto listener = Spawn(R"({"name": "Log", "components": [{"type": "TencentClsLogListener",
      "clsTopicId": "a b", "secrectId": "id", "secrectKey": "s3cret", "ignoreKeywords": ["Timeout"]}]})")
                              ->GetComponent<TencentClsLogListener>();
    listener->clsUrl = server.url();
    Step();
    return listener;
  }

  backend::Server server;
  backend::LogSink sink{server, "id", "s3cret"};
};

TEST_F(LogUploadTest, SignsAsTheOpensslCommandDoes) {
  EXPECT_EQ(
      ClsSignature::BuildSignature(
          "id", "secret", "POST", "/structuredlog", {{"topic_id", "a b"}},
          {{"Host", "logs.example"}, {"Content-Type", "application/x-protobuf"}, {"Content-Length", "12"}},
          300000),
      "q-sign-algorithm=sha1&q-ak=id&q-sign-time=1699999940;1700000300&q-key-time=1699999940;1700000300"
      "&q-header-list=content-length;content-type;host&q-url-param-list=topic_id"
      "&q-signature=e08aadd32fe43d0d3eda33d0771ba2823759f2ac");
  EXPECT_EQ(ClsSignature::FormatDictionaryToQueryString({{"B", "~*+(é)"}, {"a", ""}}),
            "b=~%2A%2B(%C3%A9)&a=");
}

TEST_F(LogUploadTest, UploadsOnlyErrorsWithTheFixedEntriesFirst) {
  TencentClsLogListener::AddExtraParam("uid", "42");
  const auto first = StartListener();
  StartListener();
  first->Destroy();
  Step();
  TencentClsLogListener::AddExtraParam("uid", "43");
  Log::Warning("Only a warning");
  Log::Error("Request Timeout");
  TencentClsLogListener::WriteLog("Boom", "at Main", LogType::Exception);
  WaitFor([&] { return !Logged(LogType::Log).empty(); });

  EXPECT_THAT(Logged(LogType::Log), Contains("日志上报成功"));
  EXPECT_THAT(TakeErrors(), SizeIs(1));
  ASSERT_THAT(server.requests(), SizeIs(1));
  EXPECT_EQ(server.requests()[0].query, "topic_id=a%20b");
  const Cls::Log log = sink.logs().at(0);
  std::vector<std::string> contents;
  for (const auto& content : log.contents) contents.push_back(content.key + "=" + content.value);
  EXPECT_THAT(contents, ElementsAre("type=Exception", "content=Boom", "stackTrace=at Main", "uid=43"));
  EXPECT_GE(log.time, TestClock::kStart);
}

TEST_F(LogUploadTest, ARefusalIsOneWarningWithoutTheKey) {
  StartListener()->secrectKey = "wr0ng";
  Log::Error("Boom");
  WaitFor([&] { return !Logged(LogType::Warning).empty(); });
  EXPECT_THAT(Logged(LogType::Warning),
              ElementsAre(AllOf(StartsWith("日志上报失败"), HasSubstr("401"), Not(HasSubstr("wr0ng")))));
  EXPECT_THAT(sink.logs(), IsEmpty());
  EXPECT_THAT(TakeErrors(), SizeIs(1));
}

using HandshakeFixerTest = EngineTest;

TEST_F(HandshakeFixerTest, ComesBackByItsPreferenceAndStillRefusesAnUntrustedServer) {
  Preferences::SetInt("HandshakeFailedFixer:needAutoFix", 2);
  HandshakeFailedFixer::AutoFix();
  EXPECT_FALSE(Certificates::hasValidationHook());
  HandshakeFailedFixer::Fix();
  Certificates::setValidationHook(nullptr);
  HandshakeFailedFixer::AutoFix();
  EXPECT_TRUE(Certificates::hasValidationHook());

  backend::Server server(backend::Server::Security::Tls);
  EXPECT_THROW(Await(Http::Send({.url = server.url()})), IOException);
  Certificates::AddAuthority(server.certificate());
  EXPECT_EQ(Await(Http::Send({.url = server.url()})).status, 404);
}

}  // namespace
}  // namespace korvane::test
