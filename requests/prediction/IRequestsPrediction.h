#pragma once
// IRequestsPrediction: what the server role asks the lobby about a request
// message it runs: the time the local prediction used for it (its creation
// time in ms), so that the back end and the offline fake server apply their
// rules at the same moment, and the request's uid, which with that time
// seeds the request's random stream, so the fake server draws what the
// prediction drew. Both are 0 when the message is not pending. The message
// is found by identity (the object the dispatcher pushed); one look-up
// gives both.
#include <cstdint>

namespace google::protobuf {
class Message;
}

namespace CoreGame::App::Prediction {

struct PredictedRequest {
  int64_t timeMs = 0;
  uint32_t uid = 0;
};

class IRequestsPrediction {
 public:
  virtual ~IRequestsPrediction() = default;
  virtual PredictedRequest GetPredictedRequest(
      const google::protobuf::Message& requestData) const = 0;

  int64_t GetPredictedRequestTimeMs(const google::protobuf::Message& requestData) const {
    return GetPredictedRequest(requestData).timeMs;
  }
  uint32_t GetPredictedRequestUid(const google::protobuf::Message& requestData) const {
    return GetPredictedRequest(requestData).uid;
  }
};

}  // namespace CoreGame::App::Prediction
