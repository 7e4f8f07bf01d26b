/*
 * Turns error and exception lines of the log into signed HTTP posts to a log service. A line comes
 * in through the `Log::onMessage` event or `WriteLog`, passes the tests in `HandleLog`, and is
 * then either counted as dropped or handed to `Upload`, a coroutine whose task nobody keeps.
 * Uploads fill one static record in turn, which works because each encodes it before its first
 * wait. The counts of running and dropped uploads are static too, so they span all listeners.
 */
#include "korvane/online/services/tencent_cls_log_listener.h"

#include "korvane/online/protobuf/protobuf_parser.h"
#include "korvane/online/services/cls_messages.h"
#include "korvane/online/services/cls_signature.h"
#include "korvane/platform/async/timers.h"
#include "korvane/platform/core/application.h"
#include "korvane/platform/core/names.h"
#include "korvane/platform/core/time.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/net/http.h"
#include "korvane/platform/net/url.h"

namespace korvane {
namespace {

constexpr auto kUploadPath = "/structuredlog";
constexpr auto kContentType = "application/x-protobuf";
constexpr int kRequestSeconds = 5;
constexpr int kSignatureMilliseconds = 300'000;

/// What every upload sends: one log, with three fixed entries and then the extra pairs.
Cls::LogGroupList& Body() {
  // Built on first use, so extra pairs can be added before any listener starts.
  static Cls::LogGroupList s_Body = [] {
    Cls::LogGroupList body;
    body.logGroupList.emplace_back().logs.emplace_back().contents = {
        {"type", ""}, {"content", ""}, {"stackTrace", ""}};
    return body;
  }();
  return s_Body;
}

// The three fixed entries must stay first, since `Upload` writes them by position; extra pairs
// follow from index 3.
Cls::Log& Record() { return Body().logGroupList[0].logs[0]; }

/// Counts an upload for as long as it lives, also one that is destroyed unfinished at quit.
class InFlight {
 public:
  explicit InFlight(int& count) : m_Count(count) { ++m_Count; }
  // A copy would count down a second time for one count up.
  InFlight(const InFlight&) = delete;
  ~InFlight() { --m_Count; }

 private:
  int& m_Count;
};

}  // namespace

void TencentClsLogListener::Describe(Type<TencentClsLogListener>& type) {
  type.Field("clsUrl", &TencentClsLogListener::clsUrl)
      .Field("clsTopicId", &TencentClsLogListener::clsTopicId)
      .Field("secrectId", &TencentClsLogListener::secrectId)
      .Field("secrectKey", &TencentClsLogListener::secrectKey)
      .Field("uploadInEditorMode", &TencentClsLogListener::uploadInEditorMode)
      .Field("ignoreKeywords", &TencentClsLogListener::ignoreKeywords);
}

void TencentClsLogListener::WriteLog(const std::string& content, const std::string& stackTrace,
                                     LogType type) {
  if (s_Instance) s_Instance->HandleLog(content, stackTrace, type);
}

void TencentClsLogListener::AddExtraParam(const std::string& key, const std::string& value) {
  // The fixed entries are searched too: a value given for "type" lands in entry 0 and is
  // overwritten by the next upload.
  for (Cls::Log::Content& content : Record().contents) {
    if (content.key != key) continue;
    content.value = value;
    return;
  }
  Record().contents.emplace_back(key, value);
}

void TencentClsLogListener::Start() {
  s_Instance = this;
  Log::onMessage.Add({this, &TencentClsLogListener::HandleLog});
}

void TencentClsLogListener::OnDestroy() {
  Log::onMessage.Remove({this, &TencentClsLogListener::HandleLog});
  // A listener that started later has taken the place over and must keep it.
  if (s_Instance.get() == this) s_Instance = nullptr;
}

void TencentClsLogListener::HandleLog(const std::string& message, const std::string& stackTrace,
                                      LogType type) {
  if (!uploadInEditorMode && Application::isEditor()) return;
  if (type != LogType::Error && type != LogType::Exception) return;
  for (const std::string& keyword : ignoreKeywords) {
    // The match is a plain, case-sensitive search. An empty keyword is found in every message, so
    // it stops all uploads. The note itself is an info line, which the type test above turns away.
    if (message.find(keyword) != message.npos)
      return Log::Info("匹配到日志忽略关键字: {}, 跳过上传错误消息: {}", keyword, message);
  }
  if (s_InFlight == kMostUploadsInFlight) return Drop();
  Upload(message, stackTrace, type);
}

void TencentClsLogListener::Drop() {
  // Only the first drop starts the timer. Seven drops in ten seconds give one warning that says 7,
  // and the next drop after it starts a new timer.
  if (s_Dropped++ == 0) Timers::After(kDropNoteSeconds, NoteDrops, TimeBase::Unscaled);
}

void TencentClsLogListener::NoteDrops() {
  Log::Warning("{} error logs were not uploaded, since {} uploads were under way.",
               std::exchange(s_Dropped, 0), kMostUploadsInFlight);
}

Task<> TencentClsLogListener::Upload(std::string message, std::string stackTrace, LogType type) const {
  // Lives in the coroutine's frame, so the count falls when the frame goes, and refers to a
  // static, so it may outlast the listener.
  const InFlight counted(s_InFlight);
  // Nothing may escape: the dropped task would log the error as an exception, which could start
  // another upload.
  try {
    Cls::Log& record = Record();
    record.time = WallClock::current().unixMilliseconds();
    record.contents[0].value = EnumName(type);
    record.contents[1].value = std::move(message);
    record.contents[2].value = std::move(stackTrace);
    // Not the shared parser: the error may have been logged in the middle of one of its encodings.
    static ProtobufParser s_Parser;
    // Encoded before signing, because the signature covers the body's size, and before the wait,
    // because the next upload reuses the record.
    Bytes body = s_Parser.Encode(Body());

    const ClsSignature::Dictionary params{{"topic_id", clsTopicId}};
    const ClsSignature::Dictionary headers{{"Host", Url::Parse(clsUrl).host},
                                           {"Content-Type", kContentType},
                                           {"Content-Length", std::to_string(body.size())}};
    const std::string authorization = ClsSignature::BuildSignature(secrectId, secrectKey, "POST", kUploadPath,
                                                                   params, headers, kSignatureMilliseconds);
    const HttpResponse response = co_await Http::Send(
        {.url = clsUrl + kUploadPath + "?" + ClsSignature::FormatDictionaryToQueryString(params),
         .method = "POST",
         .headers = {{"Host", headers[0].second},
                     {"Content-Type", kContentType},
                     {"Authorization", authorization}},
         .body = std::move(body),
         .timeoutSeconds = kRequestSeconds});
    // Makes a refusal by the server end in the same warning as a failed connection.
    if (!response.isSuccess())
      throw IOException(fmt::format("The server answered with HTTP {}.", response.status));
    Log::Info("日志上报成功");
  } catch (...) {
    Log::Warning("日志上报失败，错误消息：{}", Errors::FullText());
  }
}

}  // namespace korvane
