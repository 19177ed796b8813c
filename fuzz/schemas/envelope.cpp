// The WebSocket envelope both ways. Built: only a POST call gives an event,
// carrying the route without its leading slashes, the payload, the call's id
// and exactly the carried headers the call had, and its bytes read back to
// it. Received: any bytes that parse route by their type, an answer matches
// only its own id, and the envelope's bytes read back to it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "events/base_events.pb.h"

#include "fuzz/support/MessageChecks.h"
#include "schemas/service_rules/PushedEventRouting.h"
#include "schemas/service_rules/RequestEnvelope.h"

using namespace FuzzSupport;
using namespace ServiceRules;

namespace {

constexpr std::array<std::string_view, 7> kHeaderNames = {
    kRequestIdHeader,     kClientTimeHeader, kTimeoutHeader, kAbTagHeader,
    kConfigVersionHeader, kServerTimeHeader, "Content-Type"};

bool IsCarried(std::string_view name) {
  return name == kClientTimeHeader || name == kTimeoutHeader || name == kAbTagHeader ||
         name == kConfigVersionHeader;
}

// Calls are made by the client from its own texts: ASCII here, as protobuf
// refuses to read back a string field that is not UTF-8.
std::string Ascii(FuzzedDataProvider& in, size_t maxLength) {
  std::string text = in.ConsumeRandomLengthString(maxLength);
  for (char& c : text)
    c = static_cast<char>(c & 0x7F);
  return text;
}

void Build(FuzzedDataProvider& in) {
  const std::string method = in.ConsumeBool() ? "POST" : Ascii(in, 6);
  const std::string route = Ascii(in, 40);
  const std::string payload = in.ConsumeRandomLengthString(64);
  std::map<std::string, std::string, std::less<>> headers;
  const int count = in.ConsumeIntegralInRange(0, 5);
  for (int i = 0; i < count; ++i) {
    const auto name = kHeaderNames[in.ConsumeIntegralInRange<size_t>(0, kHeaderNames.size() - 1)];
    headers[std::string(name)] = Ascii(in, 24);
  }

  const auto built = BuildRequestEvent(method, route, payload, headers);
  if (method != "POST") {
    Check(!built.event && built.error == kUnsupportedMethodError, "only POST is carried");
    return;
  }
  Check(built.event && built.error.empty(), "a POST gives an event");
  const events::Event& event = *built.event;
  Check(event.type() == events::ETRequest && event.version() == 0 && event.statuscode() == 0,
        "a request envelope");
  const size_t slashes = route.find_first_not_of('/');
  Check(event.path() == (slashes == std::string::npos ? "" : route.substr(slashes)),
        "the route without its leading slashes");
  Check(event.payload() == payload, "the payload as given");
  const auto id = headers.find(kRequestIdHeader);
  Check(event.requestid() == (id == headers.end() ? "" : id->second), "the call's id");
  size_t carried = 0;
  for (const auto& [name, value] : headers) {
    if (!IsCarried(name))
      continue;
    ++carried;
    const auto it = event.headers().find(name);
    Check(it != event.headers().end() && it->second == value, "a carried header as given");
  }
  Check(static_cast<size_t>(event.headers_size()) == carried, "only the carried headers");

  events::Event back;
  Check(Parse(event.SerializeAsString(), back), "the envelope's bytes read back");
  CheckEqual(back, event, "the envelope's bytes read back to it");
}

void Receive(std::string_view bytes) {
  events::Event event;
  if (!Parse(bytes, event))
    return;
  const EventReader reader = ReaderOf(event.type());
  const int type = event.type();
  if (type == events::ETTest || type == events::ETResponse || type == events::ETRequest)
    Check(reader == EventReader::Ignored, "tests, answers and requests are not pushes");
  if (type < 0 || type >= events::EventType_ARRAYSIZE)
    Check(reader == EventReader::Unsupported, "an unknown type is unsupported");
  Check(IsAnswerTo(event, event.requestid()) == (type == events::ETResponse),
        "an answer matches its own id");
  Check(!IsAnswerTo(event, event.requestid() + "0"), "an answer matches no other id");
  Check(IsDisconnectForDevice(event, event.payload()) == (type == events::ETDisconnect),
        "a disconnect names its device");
  events::Event back;
  Check(Parse(event.SerializeAsString(), back), "a received envelope's bytes read back");
  CheckEqual(back, event, "a received envelope's bytes read back to it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  if (in.ConsumeBool()) {
    Build(in);
  } else {
    Receive(in.ConsumeRemainingBytesAsString());
  }
  return 0;
}
