/*
 * Runs the error log uploader against a local server and checks what it signs, sends, drops and
 * reports. LogUploadTest starts a listener that points at its server, whose LogSink keeps the logs
 * it accepts, and ReadUpload takes a request body apart with protozero. HoldUploads swaps in a
 * route that keeps uploads waiting on shared counters, so that a test decides when one is
 * answered. A last test covers the certificate hook and its stored preference.
 */
#include <sys/socket.h>

#include <protozero/pbf_reader.hpp>
#include <thread>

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

using backend::Reply;

/// One log of an upload, read by a decoder of its own: ours would share a wrong tag with the writer.
struct UploadedLog {
  std::int64_t time = 0;
  /// "key=value", or only the key when the value was not written.
  std::vector<std::string> contents;
};

protozero::pbf_reader Embedded(protozero::pbf_reader& reader) {
  if (reader.wire_type() != protozero::pbf_wire_type::length_delimited) throw FormatException("No message");
  return reader.get_message();
}

// Goes down the levels of an upload: field 1 of the list is a group, field 1 of a group is a log,
// and a log has its time in field 1 and its contents in field 2. The two outer levels skip other
// fields, while a log or a content with an unknown one throws.
std::vector<UploadedLog> ReadUpload(const std::string& body) {
  std::vector<UploadedLog> logs;
  protozero::pbf_reader list(body);
  while (list.next(1)) {
    protozero::pbf_reader group = Embedded(list);
    while (group.next(1)) {
      protozero::pbf_reader log = Embedded(group);
      UploadedLog& uploaded = logs.emplace_back();
      while (log.next()) {
        if (log.tag() == 1 && log.wire_type() == protozero::pbf_wire_type::varint) {
          uploaded.time = log.get_int64();
        } else if (log.tag() == 2) {
          protozero::pbf_reader content = Embedded(log);
          std::string pair;
          while (content.next()) {
            if (content.wire_type() != protozero::pbf_wire_type::length_delimited || content.tag() > 2)
              throw FormatException("An unknown field");
            // The value brings its own "=", so a content without one leaves just the key. This
            // relies on the key being written first.
            pair += (content.tag() == 1 ? "" : "=") + std::string(content.get_view());
          }
          uploaded.contents.push_back(pair);
        } else {
          throw FormatException("An unknown field");
        }
      }
    }
  }
  return logs;
}

class LogUploadTest : public EngineTest {
 protected:
  LogUploadTest() { RegisterOnlineServicesComponents(); }

  Ref<TencentClsLogListener> StartListener() {
    const auto listener = Spawn(R"({"name": "Log", "components": [{"type": "TencentClsLogListener",
      "clsTopicId": "a b", "secrectId": "id", "secrectKey": "s3cret", "ignoreKeywords": ["Timeout"]}]})")
                              ->GetComponent<TencentClsLogListener>();
    // The URL is known only once the server runs, so it is set on the component after spawning and
    // before its first frame.
    listener->clsUrl = server.url();
    Step();
    return listener;
  }

  /// From now on the service takes each upload and answers only as many as the test lets it.
  struct HeldUploads {
    std::atomic<int> taken = 0;
    std::atomic<int> toAnswer = 0;
    std::atomic<bool> isOver = false;
  };

  std::shared_ptr<HeldUploads> HoldUploads() {
    // The handler holds its own shared pointer to the counters, so it can go on using them
    // whatever becomes of the fixture's member.
    server.Route("/structuredlog", Reply{.takeOver = [held = held](int socket) {
                   ++held->taken;
                   // Bounded, so that a failed test still ends.
                   for (int i = 0; i < 30'000 && !held->isOver; ++i) {
                     for (int answers = held->toAnswer; answers > 0;) {
                       // Takes one permit in an atomic step, so with toAnswer at 1 just one of the
                       // waiting uploads is answered. When another handler was quicker, answers is
                       // reloaded and the loop checks again whether any is left.
                       if (!held->toAnswer.compare_exchange_weak(answers, answers - 1)) continue;
                       constexpr std::string_view kOk = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
                       send(socket, kOk.data(), kOk.size(), MSG_NOSIGNAL);
                       return;
                     }
                     std::this_thread::sleep_for(std::chrono::milliseconds(1));
                   }
                 }});
    return held;
  }

  // This body runs before the members are destroyed, so the handlers still waiting are told to end
  // before the server goes.
  ~LogUploadTest() override { held->isOver = true; }

  backend::Server server;
  backend::LogSink sink{server, "id", "s3cret"};
  const std::shared_ptr<HeldUploads> held = std::make_shared<HeldUploads>();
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
  // The key is put in lower case. In the value ~ and the parentheses stay, while * and + and the
  // two UTF-8 bytes of é are escaped.
  EXPECT_EQ(ClsSignature::FormatDictionaryToQueryString({{"B", "~*+(é)"}, {"a", ""}}),
            "b=~%2A%2B(%C3%A9)&a=");
}

TEST_F(LogUploadTest, UploadsOnlyErrorsWithTheFixedEntriesFirst) {
  server.KeepRequests();
  TencentClsLogListener::AddExtraParam("uid", "42");
  const auto first = StartListener();
  StartListener();
  // Two listeners were started and one is gone; the single request expected below shows that the
  // other still uploads, and does so once.
  first->Destroy();
  Step();
  TencentClsLogListener::AddExtraParam("uid", "43");
  Log::Warning("Only a warning");
  Log::Error("Request Timeout");
  TencentClsLogListener::WriteLog("Boom", "at Main", LogType::Exception);
  WaitFor([&] { return !Logged(LogType::Log).empty(); });

  EXPECT_THAT(Logged(LogType::Log), Contains("日志上报成功"));
  // This is "Request Timeout", which was logged but not uploaded because it contains an ignored
  // keyword. WriteLog hands its line to the upload without adding an error to the log.
  EXPECT_THAT(TakeErrors(), SizeIs(1));
  ASSERT_THAT(server.requests(), SizeIs(1));
  EXPECT_EQ(server.requests()[0].query, "topic_id=a%20b");
  ASSERT_THAT(sink.logs(), SizeIs(1));
  const std::vector<UploadedLog> logs = ReadUpload(server.requests()[0].body);
  ASSERT_THAT(logs, SizeIs(1));
  EXPECT_THAT(logs[0].contents,
              ElementsAre("type=Exception", "content=Boom", "stackTrace=at Main", "uid=43"));
  EXPECT_GE(logs[0].time, TestClock::kStart);
}

TEST_F(LogUploadTest, ARefusalIsOneWarningWithoutTheKey) {
  // The sink knows another key, so it answers 401. The key is changed after the start, and the
  // upload uses the new one.
  StartListener()->secrectKey = "wr0ng";
  Log::Error("Boom");
  WaitFor([&] { return !Logged(LogType::Warning).empty(); });
  EXPECT_THAT(Logged(LogType::Warning),
              ElementsAre(AllOf(StartsWith("日志上报失败"), HasSubstr("401"), Not(HasSubstr("wr0ng")))));
  EXPECT_THAT(sink.logs(), IsEmpty());
  EXPECT_THAT(TakeErrors(), SizeIs(1));
}

TEST_F(LogUploadTest, AFewUploadsAreUnderWayAtOnceAndTheRestAreDroppedAndCounted) {
  StartListener();
  HoldUploads();
  constexpr int kLines = 10;
  constexpr int kMost = TencentClsLogListener::kMostUploadsInFlight;
  for (int i = 0; i < kLines; ++i) TencentClsLogListener::WriteLog(fmt::format("Boom {}", i), "");
  WaitFor([&] { return held->taken >= kMost; });
  // The absence of a further upload cannot be waited for, so this gives a surplus one time to
  // reach the server before the count is compared.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Step();
  EXPECT_EQ(held->taken, kMost);

  const auto dropNotes = [&] {
    auto warnings = Logged(LogType::Warning);
    std::erase_if(warnings,
                  [](const std::string& line) { return line.find("were not uploaded") == line.npos; });
    return warnings;
  };
  Advance(TencentClsLogListener::kDropNoteSeconds - 1);
  EXPECT_THAT(dropNotes(), IsEmpty());
  Log::Error("Dropped too, and counted in the same note");
  Advance(1.1f);
  // Of the ten lines kMost went up and the others were dropped; the 1 is the error logged while
  // the note was still pending.
  EXPECT_THAT(dropNotes(), ElementsAre(fmt::format("{} error logs were not uploaded, since {} uploads were "
                                                   "under way.",
                                                   kLines - kMost + 1, kMost)));
  Advance(TencentClsLogListener::kDropNoteSeconds * 2);
  EXPECT_THAT(dropNotes(), SizeIs(1));
  EXPECT_EQ(held->taken, kMost) << "The note was uploaded.";

  // Once one has been answered, the next line goes up.
  held->toAnswer = 1;
  // The success line shows that the listener has seen the answer and has a place free again. A
  // line written sooner could still be dropped.
  WaitFor([&] { return !Logged(LogType::Log).empty(); });
  EXPECT_THAT(Logged(LogType::Log), ElementsAre("日志上报成功"));
  Log::Error("Goes up");
  WaitFor([&] { return held->taken == kMost + 1; });
  EXPECT_THAT(TakeErrors(), SizeIs(2));
}

using HandshakeFixerTest = EngineTest;

TEST_F(HandshakeFixerTest, ComesBackByItsPreferenceAndStillRefusesAnUntrustedServer) {
  Preferences::SetInt("HandshakeFailedFixer:needAutoFix", 2);
  HandshakeFailedFixer::AutoFix();
  EXPECT_FALSE(Certificates::hasValidationHook());
  HandshakeFailedFixer::Fix();
  Certificates::setValidationHook(nullptr);
  // Fix has left its mark in the preference: after the hook is taken away by hand, AutoFix sets it
  // again, which it did not do at the value 2.
  HandshakeFailedFixer::AutoFix();
  EXPECT_TRUE(Certificates::hasValidationHook());

  backend::Server server(backend::Server::Security::Tls);
  EXPECT_THROW(Await(Http::Send({.url = server.url()})), IOException);
  Certificates::AddAuthority(server.certificate());
  // The server has no route, so a 404 means that the TLS handshake went through once its
  // certificate was added as an authority. Before that the request failed even with the hook set.
  EXPECT_EQ(Await(Http::Send({.url = server.url()})).status, 404);
}

}  // namespace
}  // namespace korvane::test
