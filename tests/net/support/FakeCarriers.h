#pragma once
// Scripted carriers and socket for tests of the call, the worker and the
// services without any network:
// - FakeWebSocket: State is what the test sets; Send records envelopes;
//   Deliver raises OnMessage, Drop raises OnClose.
// - FakeWebRequest: records what the call does to it in `journal`
//   ("SetHeaders", "Post", "Reset", "Dispose"); Finish ends the attempt
//   with the given outcome. A Post while an attempt is running or after
//   Dispose is a test failure (strict).
// - FakeNetworkFactory: makes FakeWebRequests and keeps every container
//   and carrier it made, in order.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/WeakEvent.h"
#include "net/appservices/INetworkFactory.h"
#include "net/contracts/DataContainers.h"
#include "net/contracts/IWebRequest.h"
#include "net/contracts/IWebSocket.h"

namespace NetTest {

class FakeWebSocket : public Core::Networks::IWebSocket {
 public:
  CoreGame::IWeakEventArgs1<const events::Event&>& OnMessage() override { return onMessage; }
  CoreGame::IWeakEventArgs0& OnClose() override { return onClose; }
  Core::Networks::WebSocketState State() const override { return state; }
  int64_t Latency() const override { return latency; }
  void Send(const events::Event& ev) override { sent.push_back(ev); }
  void Connect(KelvraLib::ISession&) override { ++connects; }
  void Update() override { ++updates; }
  void Dispose() override { ++disposes; }

  void Deliver(const events::Event& ev) { onMessage.Invoke(ev); }
  void Drop() { onClose.Invoke(); }

  CoreGame::WeakEventArgs1<const events::Event&> onMessage;
  CoreGame::WeakEventArgs0 onClose;
  Core::Networks::WebSocketState state = Core::Networks::WebSocketState::Open;
  int64_t latency = 12;
  std::vector<events::Event> sent;
  int connects = 0;
  int updates = 0;
  int disposes = 0;
};

class FakeWebRequest : public Core::Networks::IWebRequest {
 public:
  std::string Error() const override { return error; }
  int64_t Code() const override { return code; }
  const std::string& RawResponse() const override { return rawResponse; }
  const Core::Networks::Headers& ResponseHeaders() const override { return responseHeaders; }
  bool IsError() const override { return isError; }
  bool IsDone() const override { return done; }
  int64_t Duration() const override { return duration; }
  const std::string& Method() const override { return method; }
  const std::string& Url() const override { return url; }
  bool CanPost() const override { return canPost; }
  void SetHeaders(const Core::Networks::Headers& value) override;
  void Post() override;
  void Reset() override;
  void Dispose() override;

  void Finish(int64_t finishCode, std::string payload = {}, Core::Networks::Headers headers = {});

  std::string method;
  std::string url;
  bool canPost = true;
  bool running = false;
  bool disposed = false;
  bool done = false;
  int64_t code = 0;
  bool isError = false;
  std::string error;
  std::string rawResponse;
  Core::Networks::Headers responseHeaders;
  int64_t duration = 25;
  Core::Networks::Headers headers;
  // Headers of every post, in order.
  std::vector<Core::Networks::Headers> postedHeaders;
  std::vector<std::string> journal;
};

class FakeNetworkFactory : public KelvraLib::INetworkFactory {
 public:
  std::unique_ptr<Core::Networks::IWebRequest> CreateWebRequest(
      const CoreImpl::Networks::WRVWDataContainer& container) override;
  std::unique_ptr<Core::Networks::IWebRequest> CreateWebRequest(
      const CoreImpl::Networks::BHRDataContainer& container) override;
  std::unique_ptr<Core::Networks::IWebSocket> CreateWebSocket() override;
  // Raises: no test of the library's services goes through a gateway.
  std::unique_ptr<Core::Networks::IReliableUDP> CreateReliableUDP() override;
  const std::string& ServerAddress() const override { return serverAddress; }
  const std::optional<std::vector<boost::asio::ip::address>>& IpAddresses() const override {
    return ipAddresses;
  }
  const std::string& Host() const override { return host; }
  NetIo::NetClient& Client() override;

  // The carrier made last (null before any). The factory keeps every
  // carrier it made, so tests read them after their call is gone too.
  FakeWebRequest* Last() const { return carriers.empty() ? nullptr : carriers.back().get(); }

  std::string serverAddress = "https://api.example:8080";
  std::string host;
  std::optional<std::vector<boost::asio::ip::address>> ipAddresses;
  std::vector<CoreImpl::Networks::WRVWDataContainer> socketContainers;
  std::vector<CoreImpl::Networks::BHRDataContainer> httpContainers;
  std::vector<std::shared_ptr<FakeWebRequest>> carriers;
  NetIo::NetClient* client = nullptr;
};

}  // namespace NetTest
