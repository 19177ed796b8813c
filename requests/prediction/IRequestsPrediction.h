#pragma once
// IRequestsPrediction: what the server role asks the lobby about a request
// message it runs: the time the local prediction used for it (its creation
// time in ms), so that the back end and the offline fake server apply their
// rules at the same moment, and the request's uid, which with that time
// seeds the request's random stream, so the fake server draws what the
// prediction drew. Both are 0 when the message is not pending. The message
// is found by identity (the object the dispatcher pushed).
#include <cstdint>

namespace google::protobuf {
class Message;
}

namespace CoreGame::App::Prediction {

class IRequestsPrediction {
 public:
  virtual ~IRequestsPrediction() = default;
  virtual int64_t GetPredictedRequestTimeMs(const google::protobuf::Message& requestData) const = 0;
  virtual uint32_t GetPredictedRequestUid(const google::protobuf::Message& requestData) const = 0;
};

}  // namespace CoreGame::App::Prediction
