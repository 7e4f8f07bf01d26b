/*
 * Splits a URL with libcurl's parser and copies each part into a string, with a missing part left
 * empty.
 */
#include "korvane/platform/net/url.h"

#include <curl/curl.h>

#include <memory>

#include "korvane/platform/core/errors.h"

namespace korvane::platform {

Url Url::Parse(const std::string& text) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
  // `c_str` would end at an embedded zero byte and hide what follows. The flag admits schemes such
  // as wss.
  if (text.find('\0') != std::string::npos ||
      curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    throw FormatException("The URL is malformed.");

  const auto get = [&](CURLUPart part) {
    char* value = nullptr;
    curl_url_get(url.get(), part, &value, 0);
    const std::unique_ptr<char, decltype(&curl_free)> owner(value, curl_free);
    return std::string(value ? value : "");
  };
  std::string host = get(CURLUPART_HOST);
  // "[::1]" becomes "::1".
  if (host.starts_with('[')) host = host.substr(1, host.size() - 2);
  // The leading "0" turns a missing port into 0, and "8080" into "08080", which still reads as
  // 8080.
  return {get(CURLUPART_SCHEME), host, std::stoi("0" + get(CURLUPART_PORT)), get(CURLUPART_PATH),
          get(CURLUPART_QUERY)};
}

}  // namespace korvane::platform
