// A WebSocket frame from the back end: parsed as an envelope, matched as an
// answer and shown in an error text, as the socket and the envelope carrier
// do with every binary frame.
#include <cstddef>
#include <cstdint>
#include <string>

#include "events/base_events.pb.h"

#include "net/io/ToBase64.h"
#include "net/requests/Request.h"
#include "schemas/service_rules/PushedEventRouting.h"
#include "schemas/service_rules/RequestEnvelope.h"
#include "schemas/support/MessageJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  events::Event ev;
  if (!ev.ParseFromString(bytes))
    return 0;
  (void)ServiceRules::IsAnswerTo(ev, "00000000-0000-4000-8000-000000000001");
  (void)ServiceRules::ReaderOf(ev.type());
  (void)ServiceRules::IsDisconnectForDevice(ev, "device-0001");
  for (const auto& [name, value] : ev.headers())
    (void)KelvraLib::Impl::Request::ReadServerTime(value);
  try {
    (void)SchemaSupport::ToJson(ev);
  } catch (const std::exception&) {
  }
  (void)NetIo::ToBase64(ev.payload());
  return 0;
}
