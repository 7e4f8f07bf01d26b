#include "korvane/platform/net/http.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <utility>

#include "korvane/platform/core/application.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/core/loop.h"
#include "korvane/platform/net/certificates.h"
#include "korvane/platform/net/pace.h"
#include "korvane/platform/net/url.h"

namespace korvane::platform {
namespace {

/// Also the longest between two looks at a transfer's pace.
constexpr int kIdleMilliseconds = 1000;
/// The longest that a blocking request goes on once the game is to quit, but for the network thread's
/// next look at it.
constexpr auto kQuitCheckInterval = std::chrono::milliseconds(100);
constexpr auto kGivenUp = "The request was given up, since the game is quitting.";

void RequireOneLine(const std::string& text) {
  if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
    throw ArgumentException("A request's method and headers cannot hold line breaks.");
}

/// One request on its way. Only the network thread touches it between its start and its end.
struct Transfer {
  HttpRequest request;
  std::string host;
  TaskSource<HttpResponse> outcome;
  /// Set for a caller who blocks, and so cannot be told through the loop.
  std::optional<std::promise<CURLcode>> ended;
  HttpResponse response;
  std::size_t received = 0;
  /// Set once enough of an error's page is kept, which ends the transfer without failing it.
  bool isCut = false;
  /// The body's bytes as decoded, an error's page too, whether kept or not.
  std::int64_t yielded = 0;
  Pace pace;
  bool isStalled = false;
  /// Set by a caller who blocks, when the game is to quit.
  std::atomic<bool> isGivenUp = false;
  std::exception_ptr error;
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers{nullptr, curl_slist_free_all};
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle{curl_easy_init(), curl_easy_cleanup};

  void Prepare() {
    const Url url = Url::Parse(request.url);
    if (url.scheme != "http" && url.scheme != "https")
      throw ArgumentException("Only http and https are spoken.");
    host = url.host;
    RequireOneLine(request.method);
    for (const auto& [name, value] : request.headers) {
      const std::string line = value.empty() ? name + ";" : name + ": " + value;
      RequireOneLine(line);
      headers.reset(curl_slist_append(headers.release(), line.c_str()));
    }

    const auto set = [this](CURLoption option, auto value) { curl_easy_setopt(handle.get(), option, value); };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
    set(CURLOPT_NOBODY, long{request.method == "HEAD"});
    set(CURLOPT_HTTPHEADER, headers.get());
    // Any encoding that the library can decode. Everything after it, the size limits too, sees decoded bytes.
    set(CURLOPT_ACCEPT_ENCODING, "");
    if (!request.body.empty() || request.method == "POST") {
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      set(CURLOPT_POSTFIELDS, request.body.empty() ? "" : AsText(request.body).data());
    }
    set(CURLOPT_TIMEOUT, long{request.timeoutSeconds});
    set(CURLOPT_CONNECTTIMEOUT, long{request.stallSeconds});
    // The library's own rule on slow transfers counts the bytes on the wire, and a compressed reply can go
    // on sending some that decode to nothing. The pace is checked here instead, on what the body yields.
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &Progress);
    set(CURLOPT_XFERINFODATA, this);
    set(CURLOPT_WRITEFUNCTION, &Write);
    set(CURLOPT_WRITEDATA, this);
    // Authorities are added to each connection's own store, so the store cannot be shared.
    set(CURLOPT_CA_CACHE_TIMEOUT, 0L);
    set(CURLOPT_SSL_CTX_FUNCTION, &Secure);
    set(CURLOPT_SSL_CTX_DATA, this);
  }

  void ReadStatus() {
    long status = 0;
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
  }

  static CURLcode Secure(CURL*, void* context, void* self) try {
    Certificates::Secure(static_cast<ssl_ctx_st*>(context), static_cast<Transfer*>(self)->host);
    return CURLE_OK;
  } catch (...) {
    return CURLE_PEER_FAILED_VERIFICATION;
  }

  /// Runs at least about once a second while the transfer lasts, also when nothing arrives.
  static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
    auto& transfer = *static_cast<Transfer*>(self);
    return transfer.isGivenUp || transfer.HasStalled(uploaded) ? 1 : 0;
  }

  /// Whether the transfer has gone on for its stall time at less than the slowest pace, on average since
  /// it last kept up that pace. A request's own body counts as the library hands it to the socket, so an
  /// upload stays alive while the socket takes more of it.
  bool HasStalled(std::int64_t uploaded) {
    isStalled = pace.HasStalled(yielded + uploaded, request.stallSeconds);
    return isStalled;
  }

  static std::size_t Write(char* data, std::size_t, std::size_t size, void* self) {
    Transfer& transfer = *static_cast<Transfer*>(self);
    try {
      transfer.Take({data, size});
      return transfer.isCut ? CURL_WRITEFUNC_ERROR : size;
    } catch (...) {
      transfer.error = std::current_exception();
      return CURL_WRITEFUNC_ERROR;
    }
  }

  void Take(std::string_view piece) {
    yielded += std::ssize(piece);
    ReadStatus();
    if (!response.isSuccess()) {
      // Only its message is wanted, and a server may make the page as big as it likes.
      response.text += piece.substr(0, HttpResponse::kMostErrorBytes - response.text.size());
      isCut = response.text.size() == HttpResponse::kMostErrorBytes;
      return;
    }
    received += piece.size();
    if (received > request.maxBytes) throw IOException("The reply is too long.");
    if (request.receive) return request.receive(AsBytes(piece));
    response.text += piece;
  }

  void Complete(CURLcode code) {
    if (error) return outcome.SetError(error);
    if (isGivenUp) return outcome.SetError(std::make_exception_ptr(IOException(kGivenUp)));
    if (code == CURLE_OK || isCut) return outcome.SetResult(std::move(response));
    if (isStalled) code = CURLE_OPERATION_TIMEDOUT;
    const std::string reason = curl_easy_strerror(code);
    outcome.SetError(code == CURLE_OPERATION_TIMEDOUT ? std::make_exception_ptr(TimeoutException(reason))
                                                      : std::make_exception_ptr(IOException(reason)));
  }
};

/// Runs all transfers side by side, and keeps their connections for later ones.
class NetworkThread {
 public:
  ~NetworkThread() {
    m_Thread.request_stop();
    curl_multi_wakeup(m_Multi);
    m_Thread.join();
    for (const auto& [handle, transfer] : m_Running) curl_multi_remove_handle(m_Multi, handle);
    curl_multi_cleanup(m_Multi);
  }

  void Add(std::shared_ptr<Transfer> transfer) {
    const std::scoped_lock lock(m_Mutex);
    m_Waiting.push_back(std::move(transfer));
    curl_multi_wakeup(m_Multi);
  }

  /// Has the thread look at its transfers now.
  void Wake() { curl_multi_wakeup(m_Multi); }

 private:
  void Run(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      StartWaiting();
      int count = 0;
      curl_multi_perform(m_Multi, &count);
      while (const CURLMsg* message = curl_multi_info_read(m_Multi, &count))
        End(message->easy_handle, message->data.result);
      curl_multi_poll(m_Multi, nullptr, 0, kIdleMilliseconds, nullptr);
    }
  }

  void StartWaiting() {
    const std::scoped_lock lock(m_Mutex);
    for (const auto& transfer : std::exchange(m_Waiting, {})) {
      curl_multi_add_handle(m_Multi, transfer->handle.get());
      m_Running[transfer->handle.get()] = transfer;
    }
  }

  void End(CURL* handle, CURLcode code) {
    auto transfer = std::move(m_Running.extract(handle).mapped());
    transfer->ReadStatus();
    curl_multi_remove_handle(m_Multi, handle);
    transfer->handle.reset();
    if (transfer->ended) {
      // The waiter is left with the last hold on the transfer, and so with what its request holds, such as a
      // file being written: that is gone when the waiter returns, and not at some later time on this thread.
      std::promise<CURLcode> ended = std::move(*transfer->ended);
      transfer.reset();
      return ended.set_value(code);
    }
    MainThread::Post([transfer = std::move(transfer), code] { transfer->Complete(code); });
  }

  CURLM* const m_Multi = curl_multi_init();
  std::mutex m_Mutex;
  std::vector<std::shared_ptr<Transfer>> m_Waiting;
  std::map<CURL*, std::shared_ptr<Transfer>> m_Running;
  std::jthread m_Thread{[this](const std::stop_token& stop) { Run(stop); }};
};

NetworkThread& Network() {
  static std::unique_ptr<NetworkThread> s_Network;
  if (!s_Network) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    s_Network = std::make_unique<NetworkThread>();
    Application::AtShutdown([] { s_Network.reset(); });
  }
  return *s_Network;
}

}  // namespace

std::string CutServerText(std::string text) {
  if (text.size() <= HttpResponse::kMostErrorBytes) return text;
  const std::size_t length = text.size();
  std::size_t end = HttpResponse::kMostErrorBytes;
  // Back to the first byte of a character, of which UTF-8 has at most four.
  for (int back = 0; back < 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++back) --end;
  text.resize(end);
  return text + fmt::format("… ({} bytes in all)", length);
}

Task<HttpResponse> Http::Send(HttpRequest request) {
  NetworkThread& network = Network();
  auto transfer = std::make_shared<Transfer>();
  transfer->request = std::move(request);
  transfer->Prepare();
  const Task<HttpResponse> reply = transfer->outcome.task();
  network.Add(std::move(transfer));
  co_return co_await reply;
}

HttpResponse Http::SendBlocking(HttpRequest request) {
  NetworkThread& network = Network();
  const auto transfer = std::make_shared<Transfer>();
  transfer->request = std::move(request);
  transfer->Prepare();
  // No frame runs meanwhile, so a quit would wait for the whole transfer unless it is looked for here.
  const std::string url = transfer->request.url.substr(0, transfer->request.url.find('?'));
  if (Application::IsQuitRequested()) {
    Log::Info("The request for {} is not sent, since the game is quitting.", url);
    throw IOException(kGivenUp);
  }
  std::future<CURLcode> code = transfer->ended.emplace().get_future();
  network.Add(transfer);
  while (code.wait_for(kQuitCheckInterval) != std::future_status::ready) {
    if (transfer->isGivenUp || !Application::IsQuitRequested()) continue;
    Log::Info("The request for {} is given up, since the game is quitting.", url);
    transfer->isGivenUp = true;
    network.Wake();
  }
  transfer->Complete(code.get());
  return transfer->outcome.task().result();
}

}  // namespace korvane::platform
