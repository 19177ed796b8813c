/*
 * Plays the network side of a call by hand. The factory makes each request as a shared
 * FakeWebRequest, keeps one reference in carriers and gives the caller a handle that forwards to
 * the same object. The caller drives it through SetHeaders, Post, Reset and Dispose, while the
 * test ends an attempt with Finish, so both sides work on one state.
 */
#include "tests/net/support/FakeCarriers.h"

#include <gtest/gtest.h>

#include "core/Exceptions.h"

namespace NetTest {
namespace {

// What a call owns: forwards to the carrier the factory keeps.
class CarrierHandle final : public Core::Networks::IWebRequest {
 public:
  explicit CarrierHandle(std::shared_ptr<FakeWebRequest> carrier) : c_(std::move(carrier)) {}
  std::string Error() const override { return c_->Error(); }
  int64_t Code() const override { return c_->Code(); }
  const std::string& RawResponse() const override { return c_->RawResponse(); }
  const Core::Networks::Headers& ResponseHeaders() const override { return c_->ResponseHeaders(); }
  bool IsError() const override { return c_->IsError(); }
  bool IsDone() const override { return c_->IsDone(); }
  int64_t Duration() const override { return c_->Duration(); }
  const std::string& Method() const override { return c_->Method(); }
  const std::string& Url() const override { return c_->Url(); }
  bool CanPost() const override { return c_->CanPost(); }
  void SetHeaders(const Core::Networks::Headers& value) override { c_->SetHeaders(value); }
  void Post() override { c_->Post(); }
  void Reset() override { c_->Reset(); }
  void Dispose() override { c_->Dispose(); }

 private:
  // Shared with the factory's list, so destroying the handle leaves the request and its journal
  // readable; it does not add a Dispose entry by itself.
  std::shared_ptr<FakeWebRequest> c_;
};

}  // namespace

void FakeWebRequest::SetHeaders(const Core::Networks::Headers& value) {
  headers = value;
  journal.push_back("SetHeaders");
}

void FakeWebRequest::Post() {
  EXPECT_FALSE(running) << "posted while an attempt runs";
  EXPECT_FALSE(disposed) << "posted after Dispose";
  running = true;
  // Stored as a copy because the next SetHeaders replaces headers: two posts with different
  // headers leave two distinct entries here.
  postedHeaders.push_back(headers);
  journal.push_back("Post");
}

// Clears the flags only. The code, error, payload and headers of the last attempt stay readable
// until the next Finish overwrites them.
void FakeWebRequest::Reset() {
  done = false;
  running = false;
  journal.push_back("Reset");
}

void FakeWebRequest::Dispose() {
  disposed = true;
  running = false;
  journal.push_back("Dispose");
}

void FakeWebRequest::Finish(int64_t finishCode,
                            std::string payload,
                            Core::Networks::Headers answerHeaders) {
  // An EXPECT does not stop the function, so the outcome below is stored even when this check
  // fails.
  EXPECT_TRUE(running) << "finished without a post";
  running = false;
  done = true;
  code = finishCode;
  // Only 200 counts as success. Finish(503, "x") gives isError true, drops the payload and sets
  // error to "failed with 503"; the answer headers are kept either way.
  isError = finishCode != 200;
  rawResponse = isError ? std::string() : std::move(payload);
  error = isError ? "failed with " + std::to_string(finishCode) : std::string();
  responseHeaders = std::move(answerHeaders);
}

std::unique_ptr<Core::Networks::IWebRequest> FakeNetworkFactory::CreateWebRequest(
    const CoreImpl::Networks::WRVWDataContainer& container) {
  socketContainers.push_back(container);
  auto carrier = std::make_shared<FakeWebRequest>();
  carrier->method = container.Method;
  // The two parts are joined without a separator, so Method has to bring its own leading slash.
  carrier->url = serverAddress + container.Method;
  carriers.push_back(carrier);
  return std::make_unique<CarrierHandle>(carrier);
}

std::unique_ptr<Core::Networks::IWebRequest> FakeNetworkFactory::CreateWebRequest(
    const CoreImpl::Networks::BHRDataContainer& container) {
  httpContainers.push_back(container);
  auto carrier = std::make_shared<FakeWebRequest>();
  carrier->method = container.Method;
  carrier->url = serverAddress + container.Method;
  carriers.push_back(carrier);
  return std::make_unique<CarrierHandle>(carrier);
}

std::unique_ptr<Core::Networks::IWebSocket> FakeNetworkFactory::CreateWebSocket() {
  return std::make_unique<FakeWebSocket>();
}

std::unique_ptr<Core::Networks::IReliableUDP> FakeNetworkFactory::CreateReliableUDP() {
  // No test of the library's services goes through a gateway.
  throw CoreGame::NotImplementedException("the fake factory makes no reliable UDP");
}

NetIo::NetClient& FakeNetworkFactory::Client() {
  if (client == nullptr)
    throw CoreGame::NullReferenceException("the fake factory has no client");
  return *client;
}

}  // namespace NetTest
