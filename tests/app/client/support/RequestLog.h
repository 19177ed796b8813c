#pragma once
// The requests a client queues, recorded from Start() on, for tests that
// count what a tap sent.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "requests/Requester.h"

namespace ClientTest {

class RequestLog {
 public:
  void Start() {
    CoreGame::Requests::Requester::Instance()->AddedEvent().AddListener(
        listener_, [this](const std::shared_ptr<CoreGame::Requests::IRequest>& request) {
          sent_.push_back(request);
        });
  }
  size_t Count() const { return sent_.size(); }
  // How many recorded requests are of the message type named `type`
  // ("CompleteTaskRequest").
  size_t Count(std::string_view type) const {
    size_t count = 0;
    for (const auto& request : sent_)
      if (request->RequestData().GetDescriptor()->name() == type)
        ++count;
    return count;
  }
  // The recorded requests' message type names, in the order sent.
  std::vector<std::string> Types() const {
    std::vector<std::string> types;
    for (const auto& request : sent_)
      types.push_back(request->RequestData().GetDescriptor()->name());
    return types;
  }
  // The recorded requests that have completed without success, by type.
  std::vector<std::string> Failed() const {
    std::vector<std::string> types;
    for (const auto& request : sent_)
      if (request->IsComplete() && !request->IsSuccess())
        types.push_back(request->RequestData().GetDescriptor()->name());
    return types;
  }
  // Forgets what was recorded; recording goes on.
  void Clear() { sent_.clear(); }
  // Each recorded request's message of type T, in the order sent.
  template <class T>
  std::vector<T> Sent() const {
    std::vector<T> found;
    for (const auto& request : sent_)
      if (const auto* message = dynamic_cast<const T*>(&request->RequestData()))
        found.push_back(*message);
    return found;
  }

 private:
  CoreGame::WeakCallbacksStorage listener_;
  std::vector<std::shared_ptr<CoreGame::Requests::IRequest>> sent_;
};

}  // namespace ClientTest
