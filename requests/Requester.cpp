/*
 * Holds game requests in a list until they are popped from the front or ended with code 400.
 * Adding appends and then notifies. The two clean-up walks build on each other: the first removes
 * requests that are not of an auto type, and the second thins out what is left. The second makes
 * no auto-type check of its own, so it must run after the first.
 */
#include "requests/Requester.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "tavrel/tavrel.pb.h"

#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "core/timing/TimeData.h"

namespace CoreGame::Requests {
namespace {

ILog& RequesterLog() {
  static const std::unique_ptr<ILog> log = LogManager::GetLogger("Requester");
  return *log;
}

}  // namespace

Requester::Requester() {
  RegisterAutoRequestType(typeid(tavrel::UpdateTasksRequest));
}

std::shared_ptr<IRequest> Requester::Add(
    std::unique_ptr<const google::protobuf::Message> requestData) {
  auto request = std::make_shared<Request>(std::move(requestData), TimeData::ServerUnixTimeNowMs());
  // Queued before the event, so a listener already finds the request in the queue.
  requests.push_back(request);
  const std::shared_ptr<IRequest> added = request;
  addedEvent.Invoke(added);
  return added;
}

std::shared_ptr<Request> Requester::PopNextRequest() {
  if (requests.empty())
    return nullptr;
  std::shared_ptr<Request> first = std::move(requests.front());
  requests.pop_front();
  return first;
}

void Requester::Refuse(Request& request) {
  try {
    request.Complete(cResCodeRefused, nullptr);
  } catch (const std::exception& e) {
    RequesterLog().Error(CompositeFormatter::Format("Refusing request {0} with Uid {1} failed: {2}",
                                                    {request.RequestData().GetDescriptor()->name(),
                                                     request.RequestUid(), e.what()}),
                         e);
  }
}

void Requester::CancelAllNotAutoRecuests() {
  for (auto it = requests.begin(); it != requests.end();) {
    // The successor is taken first: completing may append to the queue.
    const auto next = std::next(it);
    if (!IsAutorRequest((*it)->MessageType())) {
      // Taken out of the list before its listeners run. A listener may append but must not pop,
      // which could remove the successor saved above.
      const std::shared_ptr<Request> dropped = std::move(*it);
      requests.erase(it);
      Refuse(*dropped);
    }
    it = next;
  }
}

void Requester::UpdateExecutionTimeAndRemoveDublicate(int64_t timeMs) {
  if (requests.empty())
    return;
  // From the newest back: each request reached is the newest of its type
  // still queued, so it is kept and older ones of its type go.
  auto kept = std::prev(requests.end());
  // With A1, B1, A2 queued, A2 is reached first and A1 refused; then B1 is kept and, being the
  // front, ends the walk. Both survivors carry timeMs.
  while (true) {
    const std::type_index type = (*kept)->MessageType();
    for (auto it = requests.begin(); it != requests.end();) {
      if (it != kept && (*it)->MessageType() == type) {
        const std::shared_ptr<Request> dropped = *it;
        // Refused while still in the list, so the erase below yields the successor as it stands
        // after the listeners' appends.
        Refuse(*dropped);
        it = requests.erase(it);
      } else {
        ++it;
      }
    }
    (*kept)->PatchExecutionTime(timeMs);
    // Tested before stepping back, because the first element has no predecessor.
    if (kept == requests.begin())
      break;
    --kept;
  }
}

void Requester::RegisterAutoRequestType(std::type_index type) {
  if (!IsAutorRequest(type))
    autoRequests.push_back(type);
}

bool Requester::IsAutorRequest(std::type_index type) const {
  return std::find(autoRequests.begin(), autoRequests.end(), type) != autoRequests.end();
}

}  // namespace CoreGame::Requests
