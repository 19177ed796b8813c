#pragma once
// Requester: the process-wide queue of game requests, oldest first. Whoever
// wants a change of the player data adds a request message and keeps the
// returned handle; the lobby drains the queue once per frame.
//
// - Add stamps the request with the server-corrected time now and appends
//   it. It never fails, checks or merges anything; nothing runs before the
//   lobby's next frame. AddedEvent then tells who watches what was queued
//   (a scripted player following the requests its taps made).
// - While a request that only the back end runs waits for its answer, the
//   lobby calls CancelAllNotAutoRecuests and then
//   UpdateExecutionTimeAndRemoveDublicate each frame: every queued request
//   ends with 400 without running, except the auto types (only
//   UpdateTasksRequest), of which the newest of each type stays, re-stamped
//   with the current time.
// - Both walks complete requests while they walk; a completion listener may
//   Add (the walks stay valid). A listener's exception is logged on the
//   "Requester" logger and the walk goes on.
// Main thread only.
#include <concepts>
#include <cstdint>
#include <list>
#include <memory>
#include <typeindex>
#include <vector>

#include "core/components/Singleton_CustomCreated.h"
#include "core/events/WeakEvent.h"
#include "requests/Request.h"

namespace CoreGame::Requests {

class Requester : public Singleton_CustomCreated<Requester> {
 public:
  Requester();

  std::shared_ptr<IRequest> Add(std::unique_ptr<const google::protobuf::Message> requestData);
  template <class TMessage>
  requires std::derived_from<TMessage, google::protobuf::Message> std::shared_ptr<IRequest> Add(
      TMessage requestData) {
    return Add(std::unique_ptr<const google::protobuf::Message>(
        std::make_unique<TMessage>(std::move(requestData))));
  }

  // The oldest queued request, taken off the queue; null when empty.
  std::shared_ptr<Request> PopNextRequest();
  void CancelAllNotAutoRecuests();
  void UpdateExecutionTimeAndRemoveDublicate(int64_t timeMs);

  bool IsEmpty() const { return requests.empty(); }
  IWeakEventArgs1<const std::shared_ptr<IRequest>&>& AddedEvent() { return addedEvent; }

 private:
  void RegisterAutoRequestType(std::type_index type);
  bool IsAutorRequest(std::type_index type) const;
  // Complete(400, null), logging instead of propagating a listener's error.
  static void Refuse(Request& request);

  std::list<std::shared_ptr<Request>> requests;
  std::vector<std::type_index> autoRequests;
  WeakEventArgs1<const std::shared_ptr<IRequest>&> addedEvent;
};

}  // namespace CoreGame::Requests
