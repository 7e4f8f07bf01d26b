/*
 * Gets a seat in a room over HTTP, then opens the room's socket with it. `Enter` posts the
 * request, reads the reservation from the reply and passes it to `TakeSeat`, which a caller that
 * holds a reservation reaches directly. Both kinds of URL are built from the one `m_Address`,
 * which the constructor works out.
 */
#include "korvane/platform/rooms/room_client.h"

#include <fmt/core.h>

#include "korvane/platform/net/url.h"
#include "korvane/platform/rooms/wire.h"

namespace korvane::platform {
namespace {

using Json = nlohmann::json;

Task<std::string> Fetch(HttpRequest request) {
  HttpResponse response;
  try {
    response = co_await Http::Send(std::move(request));
  } catch (const TimeoutException& error) {
    // Callers keep that kind for the time-outs that they set themselves.
    throw IOException(error.what());
  }
  if (!response.isSuccess())
    throw IOException(fmt::format("The server answered with HTTP {}.", response.status));
  co_return std::move(response.text);
}

/// An id goes into a URL, and must not change what that asks for.
const std::string& Checked(const std::string& id) {
  // These characters stand for themselves in a URL; a "&" or "#" would end the parameter early.
  constexpr auto kAllowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
  if (id.find_first_not_of(kAllowed) != id.npos) throw FormatException("The seat has a malformed id.");
  return id;
}

Json ToJson(const RoomOptions& options) {
  const auto convert = []<class T>(const T& value) {
    if constexpr (std::is_same_v<T, std::monostate>) {
      return Json();
    } else {
      // Parentheses matter here: braces could wrap the value in a JSON array.
      return Json(value);
    }
  };
  // Made an object at once, so that no options give {} and not null.
  Json object = Json::object();
  for (const auto& [key, value] : options) object[key] = std::visit(convert, value);
  return object;
}

}  // namespace

RoomClient::RoomClient(const std::string& endPoint) {
  const Url url = Url::Parse(endPoint);
  const bool isSecure = url.scheme == "wss" || url.scheme == "https";
  if (!isSecure && url.scheme != "ws" && url.scheme != "http")
    throw FormatException("An endpoint begins with ws, wss, http or https.");
  const bool isIpv6 = url.host.find(':') != std::string::npos;
  m_Address = (isSecure ? "s://" : "://") + (isIpv6 ? "[" + url.host + "]" : url.host);
  if (url.port != 0) m_Address += fmt::format(":{}", url.port);
  m_Address += url.path.ends_with('/') ? url.path : url.path + "/";
}

Task<std::string> RoomClient::Get(const std::string& path, RoomHeaders headers, int timeoutSeconds) const {
  // The request owns all that it needs before the task is returned, so neither `path` nor the
  // client has to outlive this call.
  return Fetch(
      {.url = "http" + m_Address + path, .headers = std::move(headers), .timeoutSeconds = timeoutSeconds});
}

Task<std::string> RoomClient::GetWithToken(const std::string& path, const std::string& token,
                                           int timeoutSeconds) const {
  RoomHeaders headers;
  if (!token.empty()) headers["Authorization"] = "Bearer " + token;
  return Get(path, std::move(headers), timeoutSeconds);
}

Task<> RoomClient::Enter(std::shared_ptr<RoomHandle> room, std::string verb, std::string target,
                         RoomOptions options, RoomHeaders headers) const {
  // The client may be gone when the reply comes, so what follows the wait uses this copy, with the
  // limits as they were at the start.
  const RoomClient client = *this;
  // Two pairs that begin with a string make an object, such as {"create": "arena", "options": {}}.
  const std::string body = Json{{verb, target}, {"options", ToJson(options)}}.dump();
  HttpRequest request{.url = "http" + m_Address + "seats",
                      .method = "POST",
                      .headers = headers,
                      .body = Bytes(body.begin(), body.end())};
  // Set on the request's own copy; the socket gets the caller's headers without it.
  request.headers["Content-Type"] = "application/json";

  const ServerReply reply = ServerReply::Parse(co_await Fetch(std::move(request)));
  if (!reply.isSuccess()) throw IOException(reply.msg);
  co_await client.TakeSeat(room, SeatReservation::Read(reply.data.value_or(nullptr)), headers);
}

Task<> RoomClient::TakeSeat(const std::shared_ptr<RoomHandle>& room, const SeatReservation& seat,
                            const RoomHeaders& headers) const {
  // A malformed id throws here, before the room has a socket. The task that is returned ends when
  // the server admits the player, not when the socket opens.
  const std::string url =
      fmt::format("ws{}room?processId={}&roomId={}&sessionId={}", m_Address, Checked(seat.room.processId),
                  Checked(seat.room.roomId), Checked(seat.sessionId));
  return room->Connect(seat, {url, headers, keepAliveSeconds, static_cast<std::size_t>(maxMessageSize)});
}

}  // namespace korvane::platform
