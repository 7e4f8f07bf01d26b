#include "sample/backend/server.h"

#include "korvane/platform/net/certificates.h"
#include "korvane/platform/net/http.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

using backend::Reply;
using backend::Server;
using ServerTest = EngineTest;

TEST_F(ServerTest, RoutesAnswerAndMisbehaveOnDemand) {
  Server server;
  server.KeepRequests();
  const auto get = [&](const char* path) {
    return Await(Http::Send({.url = server.url() + path, .timeoutSeconds = 1}));
  };
  server.Route("/a", Reply{.body = "hello"});
  EXPECT_EQ(get("/a?x=1").text, "hello");
  EXPECT_EQ(server.requests().at(0).query, "x=1");
  EXPECT_EQ(get("/b").status, 404);
  server.Route("/a", Reply{.body = "hello", .fault = Reply::Fault::Cut});
  EXPECT_THROW(get("/a"), IOException);
  server.Route("/a", Reply{.body = "hello", .fault = Reply::Fault::Stall});
  EXPECT_THROW(get("/a"), TimeoutException);
}

TEST_F(ServerTest, KeepsRequestsOnlyWhenAsked) {
  Server server;
  Await(Http::Send({.url = server.url(), .timeoutSeconds = 1}));
  EXPECT_THROW(server.requests(), InvalidOperationException);
  server.KeepRequests();
  EXPECT_THAT(server.requests(), IsEmpty());
}

TEST_F(ServerTest, OnlyATrustedCertificateForTheRightNameIsAccepted) {
  const Server server(Server::Security::Tls);
  const auto get = [&](std::string url) { return Await(Http::Send({.url = url})).status; };
  EXPECT_THROW(get(server.url()), IOException);
  Certificates::setValidationHook([](const std::string& error) { return error.empty(); });
  EXPECT_THROW(get(server.url()), IOException);

  Certificates::AddAuthority(server.certificate());
  EXPECT_THROW(get("https://localhost" + server.url().substr(server.url().rfind(':'))), IOException);
  Certificates::setValidationHook([](const std::string&) { return false; });
  EXPECT_THROW(get(server.url()), IOException);
  Certificates::setValidationHook(nullptr);
  EXPECT_EQ(get(server.url()), 404);
}

}  // namespace
}  // namespace korvane::test
