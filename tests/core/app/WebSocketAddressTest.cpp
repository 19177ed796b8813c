#include <gtest/gtest.h>

#include "core/app/WebSocketAddress.h"

namespace {

TEST(WebSocketAddress, SchemeAndPortChangeAndTheRestStandsAsGiven) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://api.example:8080", "wss://api.example:8081/subscribe"},
      {"http://127.0.0.1:8080", "ws://127.0.0.1:8081/subscribe"},
      // The address as it stands: a trailing slash gives a double one.
      {"https://h:8080/", "wss://h:8081//subscribe"},
      {"http://httpbin.example:8080/api//", "ws://httpbin.example:8081/api///subscribe"},
      // Other ports stay; "http" and "8080" elsewhere are never rewritten.
      {"https://http8080.example:9443", "wss://http8080.example:9443/subscribe"},
      {"https://http.8080.example:8080/x:8080", "wss://http.8080.example:8081/x:8080/subscribe"},
      {"https://game.example", "wss://game.example/subscribe"},
      {"wss://already.example:8080", "wss://already.example:8081/subscribe"},
  };
  for (const auto& [server, socket] : cases)
    EXPECT_EQ(CoreGame::WebSocketAddressFor(server), socket) << server;
}

}  // namespace
