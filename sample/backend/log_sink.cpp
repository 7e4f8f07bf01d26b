/*
 * Receives log uploads on an HTTP route, checks their signature and collects the decoded entries
 * in memory. A request must pass `IsSigned` before its body is decoded. The route and `logs()`
 * share one state object, whose mutex guards the list.
 */
#include "sample/backend/log_sink.h"

#include <fmt/core.h>

#include <cstdio>
#include <mutex>

#include "korvane/online/protobuf/protobuf_parser.h"
#include "korvane/platform/core/time.h"
#include "korvane/platform/crypto/digest.h"

namespace korvane::backend {
namespace {

/// Works from the request as it arrived, and not through the client's code.
bool IsSigned(Request request, const std::string& secretId, const std::string& secretKey) {
  const std::string authorization = request.headers["authorization"];
  const std::string start = "q-sign-algorithm=sha1&q-ak=" + secretId + "&q-sign-time=";
  long long from = 0, until = 0;
  // With nothing after `start`, the scan meets the terminating null and does not yield two
  // numbers, so the request is refused.
  if (!authorization.starts_with(start) ||
      std::sscanf(&authorization[start.size()], "%12lld;%12lld", &from, &until) != 2)
    return false;
  // The signed period is in seconds, and both of its ends are included.
  const long long now = WallClock::current().unixMilliseconds() / 1000;
  if (now < from || now > until || request.headers["content-type"] != "application/x-protobuf") return false;

  const auto hmac = [](std::string_view key, std::string_view text) {
    return Encoding::ToHex(Digest::Hmac(HashType::SHA1, AsBytes(key), AsBytes(text)));
  };
  // Put together from the parsed numbers, so a time written differently, as with leading zeros,
  // does not match.
  const std::string time = fmt::format("{};{}", from, until);
  // Must match byte for byte what the client signs, including the order of the headers and the
  // final line break.
  const std::string text =
      fmt::format("post\n{}\n{}\ncontent-length={}&content-type=application%2Fx-protobuf&host={}\n",
                  request.path, request.query, request.body.size(), request.headers["host"]);
  const std::string digest = Encoding::ToHex(Digest::Of(HashType::SHA1, AsBytes(text)));
  // The inner HMAC derives a key for this period, and its hex text, not its raw bytes, is the key
  // of the outer one.
  return authorization.ends_with("&q-signature=" +
                                 hmac(hmac(secretKey, time), "sha1\n" + time + "\n" + digest + "\n"));
}

}  // namespace

struct LogSink::State {
  std::mutex mutex;
  std::vector<Cls::Log> logs;
};

LogSink::LogSink(Server& server, std::string secretId, std::string secretKey)
    : m_State(std::make_shared<State>()) {
  // The handler holds its own reference to the state, so it does not depend on the `LogSink`
  // staying alive.
  server.Route("/structuredlog", [state = m_State, secretId, secretKey](const Request& request) -> Reply {
    if (request.method != "POST" || !IsSigned(request, secretId, secretKey)) return {.status = 401};
    const auto upload = ProtobufParser().Decode<Cls::LogGroupList>(AsBytes(request.body));
    // Taken after decoding, so the lock is held only while the entries are copied.
    const std::scoped_lock lock(state->mutex);
    for (const Cls::LogGroup& group : upload.logGroupList)
      state->logs.insert(state->logs.end(), group.logs.begin(), group.logs.end());
    return {};
  });
}

std::vector<Cls::Log> LogSink::logs() const {
  const std::scoped_lock lock(m_State->mutex);
  // The copy is made before the lock is released, so the caller can read it freely.
  return m_State->logs;
}

}  // namespace korvane::backend
