#pragma once
// IRequest: what the producer of a game request holds. Two outcomes arrive
// through two events, both with the request as argument:
// - CompleteEvent: the local result is set (the prediction's code, or the
//   back end's for a request only the back end runs);
// - CompletedByServerEvent: the back end's result is set (never for a
//   request that failed locally).
// Listeners run synchronously inside the completion; main thread only.
#include <memory>

#include "core/events/IWeakEvent.h"

namespace google::protobuf {
class Message;
}

namespace CoreGame::Requests {

// Responses never change once made, so every holder shares one.
using ResponsePtr = std::shared_ptr<const google::protobuf::Message>;

class IRequest {
 public:
  using Event = IWeakEventArgs1<IRequest&>;

  virtual ~IRequest() = default;

  virtual bool IsComplete() const = 0;
  virtual bool IsSuccess() const = 0;
  virtual const google::protobuf::Message& RequestData() const = 0;
  // Null until a result with a response is set.
  virtual const google::protobuf::Message* ResponseData() const = 0;
  virtual Event& CompleteEvent() = 0;
  virtual Event& CompletedByServerEvent() = 0;
};

}  // namespace CoreGame::Requests
