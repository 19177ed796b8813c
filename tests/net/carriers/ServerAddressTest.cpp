#include <gtest/gtest.h>

#include "net/carriers/NetworkFactory.h"
#include "net/carriers/ServerAddress.h"
#include "net/io/NetClient.h"

namespace {

using CoreImpl::Networks::LogListenerUrl;
using CoreImpl::Networks::WebSocketUrl;

TEST(ServerAddressTest, DerivedFromSchemeAndPortOnly) {
  struct Case {
    const char* server;
    const char* socket;
    const char* listener;
  };
  const Case cases[] = {
      {"https://api.example:8080", "wss://api.example:8081/subscribe",
       "https://api.example:8082/upload_file"},
      {"http://10.0.0.5:8080/", "ws://10.0.0.5:8081/subscribe", "http://10.0.0.5:8082/upload_file"},
      // Other ports stay; nothing else in the address is touched.
      {"https://http8080.example:9443", "wss://http8080.example:9443/subscribe",
       "https://http8080.example:9443/upload_file"},
      {"http://httpbin.example:8080/api//", "ws://httpbin.example:8081/api/subscribe",
       "http://httpbin.example:8082/api/upload_file"},
      {"https://game.example", "wss://game.example/subscribe", "https://game.example/upload_file"},
      {"not an address", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebSocketUrl(c.server), c.socket) << c.server;
    EXPECT_EQ(LogListenerUrl(c.server), c.listener) << c.server;
  }
}

TEST(ServerAddressTest, PercentEncodingLeavesUnreservedAlone) {
  EXPECT_EQ(CoreImpl::Networks::PercentEncode("v1.2_-~AZaz09"), "v1.2_-~AZaz09");
  EXPECT_EQ(CoreImpl::Networks::PercentEncode("a b&c=d?e/f:"), "a%20b%26c%3Dd%3Fe%2Ff%3A");
}

TEST(ServerAddressTest, FactorySocketGoesToTheDerivedAddress) {
  NetIo::NetClient client;
  CoreImpl::Networks::NetworkFactory factory(
      {"https://api.example:8080", "", std::nullopt, &client, {}});
  auto socket = factory.CreateWebSocket();
  auto* kelvra = dynamic_cast<CoreImpl::Networks::KelvraWebSocket*>(socket.get());
  ASSERT_NE(kelvra, nullptr);
  EXPECT_EQ(kelvra->ServerAddress(), "wss://api.example:8081/subscribe");
}

}  // namespace
