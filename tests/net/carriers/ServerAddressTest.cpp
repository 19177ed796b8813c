#include <gtest/gtest.h>

#include "core/app/WebSocketAddress.h"
#include "gateway/GoNet2Transport.h"
#include "net/carriers/NetworkFactory.h"
#include "net/carriers/ServerAddress.h"
#include "net/io/NetClient.h"

namespace {

using CoreImpl::Networks::LogListenerUrl;

TEST(ServerAddressTest, LogListenerFromSchemeAndPortOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://api.example:8080", "https://api.example:8082/upload_file"},
      {"http://10.0.0.5:8080/", "http://10.0.0.5:8082/upload_file"},
      // Other ports stay; nothing else in the address is touched.
      {"https://http8080.example:9443", "https://http8080.example:9443/upload_file"},
      {"http://httpbin.example:8080/api//", "http://httpbin.example:8082/api/upload_file"},
      {"https://game.example", "https://game.example/upload_file"},
      {"not an address", ""},
  };
  for (const auto& [server, listener] : cases)
    EXPECT_EQ(LogListenerUrl(server), listener) << server;
}

TEST(ServerAddressTest, PercentEncodingLeavesUnreservedAlone) {
  EXPECT_EQ(CoreImpl::Networks::PercentEncode("v1.2_-~AZaz09"), "v1.2_-~AZaz09");
  EXPECT_EQ(CoreImpl::Networks::PercentEncode("a b&c=d?e/f:"), "a%20b%26c%3Dd%3Fe%2Ff%3A");
}

// The live socket connects where the shell's factory says it does, a
// trailing slash included.
TEST(ServerAddressTest, FactorySocketGoesToTheDerivedAddress) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://api.example:8080", "wss://api.example:8081/subscribe"},
      {"https://h:8080/", "wss://h:8081//subscribe"},
  };
  for (const auto& [server, address] : cases) {
    NetIo::NetClient client;
    CoreImpl::Networks::NetworkFactory factory({server, "", std::nullopt, &client, {}});
    auto socket = factory.CreateWebSocket();
    auto* kelvra = dynamic_cast<CoreImpl::Networks::KelvraWebSocket*>(socket.get());
    ASSERT_NE(kelvra, nullptr);
    EXPECT_EQ(kelvra->ServerAddress(), address) << server;
    EXPECT_EQ(kelvra->ServerAddress(), CoreGame::WebSocketAddressFor(server)) << server;
  }
}

// The factory's reliable UDP is the gateway's transport, made unconnected.
TEST(ServerAddressTest, TheFactoryMakesAnUnconnectedGatewayTransport) {
  NetIo::NetClient client;
  CoreImpl::Networks::NetworkFactory factory(
      {"https://api.example:8080", "", std::nullopt, &client, {}});
  auto first = factory.CreateReliableUDP();
  auto second = factory.CreateReliableUDP();
  ASSERT_NE(dynamic_cast<Core::Networks::GoNet2Transport*>(first.get()), nullptr);
  EXPECT_NE(first.get(), second.get());  // a new one each time
  EXPECT_FALSE(first->IsConnected());
  EXPECT_FALSE(first->IsOpen());
}

}  // namespace
