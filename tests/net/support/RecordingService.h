#pragma once
// RecordingService: a service client that queues plain calls and records
// every finished call it is handed, in order.
//
//   NetTest::RecordingService service(&socket, &worker, &session, 1);
//   service.Call("/tavrel/StartCooking");
//   ... worker.Update() ...
//   service.finished[0].code
#include <functional>
#include <string>
#include <vector>

#include "net/requests/RequestsWorker.h"
#include "net/services/ServiceAbstract.h"

namespace NetTest {

struct FinishedCall {
  std::string method;
  std::string id;
  int32_t code = 0;
  bool isError = false;
  std::string rawResponse;
};

class RecordingService : public KelvraLib::Impl::ServiceAbstract {
 public:
  using ServiceAbstract::ServiceAbstract;

  // Queues one call with the default metadata, changed by `tweak`.
  void Call(const std::string& route,
            const std::function<void(KelvraLib::Impl::RequestMetadata&)>& tweak = {},
            bool addFirst = false,
            const google::protobuf::Message* message = nullptr) {
    auto metadata = KelvraLib::Impl::RequestMetadata::Default(route);
    if (tweak)
      tweak(metadata);
    Queue(std::move(metadata), message, addFirst);
  }

  void Notify(KelvraLib::IRequest& request) override {
    ServiceAbstract::Notify(request);
    finished.push_back(
        {request.Method(), request.ID(), request.Code(), request.IsError(), request.RawResponse()});
    if (onFinished)
      onFinished(finished.back());
  }
  void Notify(const events::Event& ev) override { pushed.push_back(ev); }

  std::vector<FinishedCall> finished;
  std::vector<events::Event> pushed;
  std::function<void(const FinishedCall&)> onFinished;
};

}  // namespace NetTest
