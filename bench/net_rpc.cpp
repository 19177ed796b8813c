// One RPC round trip over the loopback WebSocket through the whole library
// (service, call, queue, envelope carrier, socket, client I/O thread, main
// thread completions), beside a bare Beast client doing the same envelope
// round trip with the same back end; and the envelope work of one call.
#include <benchmark/benchmark.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "events/base_events.pb.h"
#include "tavrel/tavrel.pb.h"

#include "net/carriers/NetworkFactory.h"
#include "net/contracts/ProcessSession.h"
#include "net/io/NetClient.h"
#include "net/requests/RequestsWorker.h"
#include "schemas/service_rules/RequestEnvelope.h"
#include "tests/net/support/FakeNetApp.h"
#include "tests/net/support/FakeSession.h"
#include "tests/net/support/LoopbackBackEnd.h"
#include "tests/net/support/RecordingService.h"

namespace {

// Both round-trip benchmarks answer through this, which keeps the server's share equal. It sets
// only the payload, and both loops treat any status but 200 as a failed call.
NetTest::RpcAnswer Echo(const events::Event& request) {
  NetTest::RpcAnswer answer;
  answer.payload = request.payload();
  return answer;
}

// A message with no fields set encodes to no bytes, so the 48 filler characters give the body its
// size.
std::string RequestBytes() {
  tavrel::StartCookingRequest request;
  return std::string(48, 'x') + request.SerializeAsString();
}

void BM_RpcRoundTripThroughLibrary(benchmark::State& state) {
  NetTest::LoopbackBackEnd backEnd;
  backEnd.OnRpc("tavrel/StartCooking", Echo);
  // Declared before the factory, which holds its address, so that it is destroyed after it.
  NetIo::NetClient client;
  CoreImpl::Networks::NetworkFactory factory({backEnd.BaseUrl(), "", std::nullopt, &client, {}});
  NetTest::FakeNetApp app(&factory);
  KelvraLib::Impl::ProcessSession::Renew();
  NetTest::FakeSession session;
  auto socket = factory.CreateWebSocket();
  socket->Connect(session);
  // Connect only starts the handshake; polling on this thread lets the socket reach Open. All of
  // this stays outside the timed loop.
  while (socket->State() != Core::Networks::WebSocketState::Open)
    client.Poll();
  KelvraLib::Impl::RequestsWorker worker(100);
  // The service works through plain pointers to the socket, worker and session, so all three are
  // declared before it and outlive it.
  NetTest::RecordingService service(socket.get(), &worker, &session, 1);
  tavrel::StartCookingRequest message;
  for (auto _ : state) {
    // The wait below ends as soon as this list has an entry, and entry 0 is then read as this
    // call's result. A leftover entry would end the next wait at once with the old answer.
    service.finished.clear();
    service.Call("/tavrel/StartCooking", {}, false, &message);
    // Both pumps are needed: Poll brings in what the client's I/O thread has finished, and Update
    // drives the request queue. Spinning without a sleep keeps timer delays out of the round trip.
    while (service.finished.empty()) {
      client.Poll();
      worker.Update();
    }
    if (service.finished[0].code != 200)
      state.SkipWithError("call failed");
  }
}
// Real time, because part of each round trip runs on other threads, which this thread's CPU time
// would miss.
BENCHMARK(BM_RpcRoundTripThroughLibrary)->UseRealTime();

// The baseline uses blocking calls on a single thread, with no queue or hand-over between client
// threads.
void BM_BareBeastEnvelopeRoundTrip(benchmark::State& state) {
  namespace beast = boost::beast;
  NetTest::LoopbackBackEnd backEnd;
  backEnd.OnRpc("tavrel/StartCooking", Echo);
  boost::asio::io_context io;
  boost::asio::ip::tcp::resolver resolver(io);
  beast::websocket::stream<boost::asio::ip::tcp::socket> ws(io);
  boost::asio::connect(ws.next_layer(),
                       resolver.resolve("127.0.0.1", std::to_string(backEnd.Port())));
  ws.handshake("127.0.0.1", "/subscribe");
  // Encoded protobuf need not be valid UTF-8, which WebSocket text messages require.
  ws.binary(true);
  events::Event request;
  request.set_type(events::ETRequest);
  request.set_path("tavrel/StartCooking");
  request.set_requestid("00000000-0000-4000-8000-000000000001");
  request.set_payload(tavrel::StartCookingRequest().SerializeAsString());
  // Encoded once ahead of the loop, so the baseline pays for parsing each answer but not for
  // building requests. One fixed request id is enough, as only one call is in flight at a time.
  const std::string wire = request.SerializeAsString();
  beast::flat_buffer buffer;
  events::Event answer;
  for (auto _ : state) {
    ws.write(boost::asio::buffer(wire));
    ws.read(buffer);
    answer.ParseFromArray(buffer.data().data(), static_cast<int>(buffer.size()));
    // Beast appends each message to the buffer. Without emptying it, the next parse would start
    // with the previous answer's bytes.
    buffer.consume(buffer.size());
    if (answer.statuscode() != 200)
      state.SkipWithError("call failed");
  }
  ws.close(beast::websocket::close_code::normal);
}
// The thread sleeps inside read while the server works, so CPU time alone would understate the
// trip.
BENCHMARK(BM_BareBeastEnvelopeRoundTrip)->UseRealTime();

// What one call costs in envelopes: build and encode the request, decode
// the answer and match it to the call.
void BM_EnvelopeEncodeDecode(benchmark::State& state) {
  const std::map<std::string, std::string, std::less<>> headers = {
      {"X-Request-Id", "00000000-0000-4000-8000-000000000001"},
      {"X-Timeout", "5000"},
      {"X-Client-Time", "1600000123456"},
      {"Authorization", "session-token-abcdefghijklmnop"}};
  const std::string body = RequestBytes();
  events::Event reply;
  reply.set_type(events::ETResponse);
  reply.set_requestid("00000000-0000-4000-8000-000000000001");
  reply.set_statuscode(200);
  reply.set_payload(body);
  (*reply.mutable_headers())["x-server-time"] = "1700000000000";
  // The answer is encoded in advance, leaving only its decoding in the timed part.
  const std::string answerWire = reply.SerializeAsString();
  // Kept outside the loop with answer so that their storage can be reused; both calls that fill
  // them replace the old contents.
  std::string wire;
  events::Event answer;
  for (auto _ : state) {
    auto built = ServiceRules::BuildRequestEvent("POST", "/tavrel/StartCooking", body, headers);
    built.event->SerializeToString(&wire);
    answer.ParseFromString(answerWire);
    benchmark::DoNotOptimize(ServiceRules::IsAnswerTo(answer, headers.begin()->second));
    benchmark::DoNotOptimize(wire.data());
  }
}
BENCHMARK(BM_EnvelopeEncodeDecode);

}  // namespace
