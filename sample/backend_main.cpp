// The sample's backend on its own, for a game of your own to play against while you develop it: the gate, the
// time service, sign-in, and the lobby and game servers, all at one base URL.

#include <arpa/inet.h>
#include <fmt/core.h>
#include <pthread.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <csignal>
#include <cstdlib>

#include "korvane/platform/core/errors.h"
#include "korvane/platform/core/version_number.h"
#include "sample/backend/room_service.h"
#include "sample/backend/site.h"
#include "sample/parse_flags.h"

namespace korvane::sample {
namespace {

struct Options {
  backend::ListenAddress address;
  std::string oldestVersion;
};

// The buffer is sized for IPv6, and so has room for an IPv4 address too. Host names do not pass.
bool IsIpAddress(const std::string& host) {
  in6_addr address{};
  return inet_pton(AF_INET, host.c_str(), &address) == 1 || inet_pton(AF_INET6, host.c_str(), &address) == 1;
}

/// "127.0.0.1:8080", or "[::1]:8080".
backend::ListenAddress ParseAddress(const std::string& text) {
  const auto fail = [&](std::string_view expected) {
    return ArgumentException(fmt::format("--listen: expected {}, and not \"{}\"", expected, text));
  };
  constexpr auto kAddressAndPort = "an address and a port, such as 127.0.0.1:8080";
  // The last colon, since an IPv6 address has colons of its own.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos) throw fail(kAddressAndPort);
  std::string host = text.substr(0, colon);
  if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
  if (!IsIpAddress(host)) {
    // An earlier colon suggests IPv6 without brackets: "::1" splits into ":" and "1" and gets the
    // first hint, while "localhost:8080" gets the second.
    throw fail(text.find(':') < colon ? "an IPv6 address in brackets before its port, such as [::1]:8080"
                                      : "an IP address, such as 127.0.0.1:8080 for localhost");
  }

  const std::string_view port = std::string_view(text).substr(colon + 1);
  int number = 0;
  const auto [end, error] = std::from_chars(port.begin(), port.end(), number);
  // The digits must reach the end of the text, so "80x" is refused. The range is left to the
  // server, which turns away 70000.
  if (port.empty() || error != std::errc() || end != port.end()) throw fail(kAddressAndPort);
  return {.host = host, .port = number};
}

// Gives nothing when ParseFlags returns false, and main then exits with success without serving.
// Bad values throw instead.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  std::string address = "127.0.0.1:8080";
  CLI::App app(
      "The sample's backend on its own: the gate, the time service, sign-in, and the lobby and game servers, "
      "at the one base URL that it prints once it listens. It serves until SIGINT or SIGTERM, and keeps "
      "nothing. Its log, with a line for each request, goes to standard error.",
      "korvane-backend");
  // When an option is repeated, its last value counts.
  app.option_defaults()->take_last();
  app.add_option(
         "--listen", address,
         "Listen at this loopback address and port, such as [::1]:8080 in IPv6; port 0 takes a free one")
      ->type_name("ADDRESS:PORT")
      ->capture_default_str();
  app.add_option("--oldest-version", options.oldestVersion,
                 "The oldest version of the game that the gate lets play; older ones are told to update")
      ->type_name("VERSION")
      ->required();

  if (!ParseFlags(app, argc, argv)) return std::nullopt;
  try {
    // The game reads it with this parser, and would take a version that it cannot read as no answer.
    VersionNumber::Parse(options.oldestVersion);
  } catch (const FormatException&) {
    throw ArgumentException(fmt::format(
        "--oldest-version: expected two to four numbers below 2147483648 with dots between them, such as "
        "1.0.0, and not \"{}\"",
        options.oldestVersion));
  }
  options.address = ParseAddress(address);
  return options;
}

/// Blocks the two signals in every thread to come, so that only `sigwait` takes them.
sigset_t BlockEndingSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // A thread inherits the mask of the one that starts it, so this has to run before the server
  // starts its first thread.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

void Serve(const Options& options) {
  const sigset_t signals = BlockEndingSignals();
  backend::Server server(backend::Server::Security::Plain, options.address);
  server.LogRequests();
  backend::ServeGateAndClock(server, options.oldestVersion);
  // Declared after the server, so it is destroyed first; the routes keep what they need
  // themselves.
  const backend::RoomService rooms(server);

  // Printed once all routes are in place, so a script that waits for this line can send requests
  // at once. The URL comes from the server, which knows the real port when 0 was given.
  fmt::print("Listening on {}\n", server.url());
  // Output to a pipe or a file is buffered, and the line would otherwise stay unseen while the
  // server runs.
  std::fflush(stdout);
  int number = 0;
  // Holds the main thread here while the server's own threads do the work. Returning from the
  // function then stops the server through its destructor.
  sigwait(&signals, &number);
  fmt::print(stderr, "Quitting on {}.\n", number == SIGINT ? "SIGINT" : "SIGTERM");
}

}  // namespace
}  // namespace korvane::sample

int main(int argc, char** argv) {
  try {
    // Wrong options, a refused address and a port in use all throw, and end in the one message and
    // the failure status below.
    if (const auto options = korvane::sample::ParseOptions(argc, argv)) korvane::sample::Serve(*options);
    return EXIT_SUCCESS;
  } catch (...) {
    fmt::print(stderr, "korvane-backend: {}\n", korvane::Errors::Message());
    return EXIT_FAILURE;
  }
}
