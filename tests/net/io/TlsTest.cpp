/*
 * Drives HTTPS requests and secure WebSockets through the real client against a loopback TLS back
 * end, and checks that a peer is accepted only when both its issuer and its name match. The
 * fixture gives the back end a certificate for one name and gives the client a single trusted
 * root. A test then varies the host in the base URL, or the trusted root, and compares what the
 * client reports with what the back end recorded.
 */
#include <gtest/gtest.h>

#include "net/carriers/NetworkFactory.h"
#include "net/contracts/DataContainers.h"
#include "net/contracts/IWebRequest.h"
#include "tests/net/support/LoopbackFixture.h"
#include "tests/net/support/TestCertificates.h"

namespace {

using Core::Networks::WebSocketState;
using NetTest::HttpAnswer;
using NetTest::HttpRecord;
using NetTest::LoopbackBackEnd;
using NetTest::TestAuthority;

// One authority serves the whole process. The leaf handed to the back end and the root handed to
// the client must come from the same instance, or no handshake would verify.
const TestAuthority& Authority() {
  static const TestAuthority authority = TestAuthority::Create("Loopback Test CA");
  return authority;
}

LoopbackBackEnd::Options TlsOptions() {
  const auto leaf = Authority().Issue({"loopback.test"}, {});
  LoopbackBackEnd::Options options;
  options.tls = true;
  options.certificatePem = leaf.certificatePem;
  options.privateKeyPem = leaf.privateKeyPem;
  return options;
}

// The back end speaks TLS for "loopback.test"; the client reaches it by a
// fixed IP address, so the name it checks and sends as SNI comes from the
// URL alone.
class TlsTest : public NetTest::LoopbackFixture {
 protected:
  // TlsOptions runs before the base class is built, so the back end has its certificate from the
  // start. With the system roots off, the outcome doesn't depend on the machine's own certificate
  // store.
  TlsTest() : LoopbackFixture(TlsOptions()) {
    client.Tls().SetUseSystemRoots(false);
    client.Tls().AddTrustedRootPem(Authority().CertificatePem());
    client.Addresses().SetAddresses(
        std::vector<boost::asio::ip::address>{boost::asio::ip::make_address("127.0.0.1")});
    backEnd->OnHttp("/geoip/GetGeoDataByIP",
                    [](const HttpRecord&) { return HttpAnswer::With(200, "geo"); });
  }

  // Posts once and pumps until the carrier is done, whether it succeeded or failed, so the callers
  // judge the result by Code and Error.
  std::unique_ptr<Core::Networks::IWebRequest> Get(const std::string& host) {
    CoreImpl::Networks::NetworkFactory named(
        {backEnd->BaseUrlFor(host), "", std::nullopt, &client, NetTest::FastTimings()});
    CoreImpl::Networks::BHRDataContainer container;
    container.Method = "/geoip/GetGeoDataByIP";
    container.MethodType = "POST";
    container.Timeout = 3.0f;
    auto carrier = named.CreateWebRequest(container);
    carrier->Post();
    EXPECT_TRUE(Pump([&] { return carrier->IsDone(); }));
    return carrier;
  }
};

TEST_F(TlsTest, VerifiedPeerWithSniFromTheUrlHostOverAFixedAddress) {
  auto carrier = Get("loopback.test");
  EXPECT_EQ(carrier->Code(), 200) << carrier->Error();
  EXPECT_EQ(carrier->RawResponse(), "geo");
  ASSERT_EQ(backEnd->ServerNames().size(), 1u);
  EXPECT_EQ(backEnd->ServerNames()[0], "loopback.test");
}

TEST_F(TlsTest, WrongHostNameIsRefused) {
  auto carrier = Get("wrong.test");
  // Code stays 0 because no HTTP response arrived. The empty request list below shows that the
  // refusal came before any request was sent.
  EXPECT_EQ(carrier->Code(), 0);
  EXPECT_NE(carrier->Error().find("TLS handshake failed"), std::string::npos) << carrier->Error();
  EXPECT_TRUE(backEnd->HttpRequests().empty());
}

TEST_F(TlsTest, UntrustedAuthorityIsRefused) {
  // Replaces the root added by the constructor. The host name is the right one here, so only the
  // issuer can cause the refusal.
  client.Tls().ClearTrustedRoots();
  client.Tls().AddTrustedRootPem(TestAuthority::Create("Another CA").CertificatePem());
  auto carrier = Get("loopback.test");
  EXPECT_EQ(carrier->Code(), 0);
  EXPECT_NE(carrier->Error().find("TLS handshake failed"), std::string::npos) << carrier->Error();
  EXPECT_TRUE(backEnd->HttpRequests().empty());
}

TEST_F(TlsTest, SecureWebSocketChecksTheNameToo) {
  for (const char* host : {"loopback.test", "wrong.test"}) {
    CoreImpl::Networks::NetworkFactory named(
        {backEnd->BaseUrlFor(host), "", std::nullopt, &client, NetTest::FastTimings()});
    auto socket = named.CreateWebSocket();
    int closes = 0;
    CoreGame::WeakCallbacksStorage storage;
    socket->OnClose().AddListener(storage, [&] { ++closes; });
    socket->Connect(session);
    const bool good = std::string(host) == "loopback.test";
    // Waits for either outcome, since a refused name ends in a close and would never reach Open.
    ASSERT_TRUE(Pump([&] { return socket->State() == WebSocketState::Open || closes > 0; }))
        << host;
    EXPECT_EQ(socket->State() == WebSocketState::Open, good) << host;
    EXPECT_EQ(closes, good ? 0 : 1) << host;
  }
  // Two connections were tried but only loopback.test got through TLS to the WebSocket upgrade.
  EXPECT_EQ(backEnd->Handshakes().size(), 1u);
}

}  // namespace
