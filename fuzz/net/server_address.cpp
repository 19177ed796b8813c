// A configured server address: parsed, and the socket and log listener
// addresses derived from it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/app/WebSocketAddress.h"
#include "net/carriers/ServerAddress.h"
#include "net/io/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto url = NetIo::Url::Parse(text)) {
    (void)url->Target();
    (void)url->ToString();
    (void)NetIo::IsLoopbackHost(url->host);
  }
  (void)CoreGame::WebSocketAddressFor(text);
  (void)CoreImpl::Networks::LogListenerUrl(text);
  (void)CoreImpl::Networks::PercentEncode(text);
  return 0;
}
