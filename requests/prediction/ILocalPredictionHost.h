#pragma once
// ILocalPredictionHost: what the request road needs of the lobby app state:
// the model rebuild and the desync.
#include <cstdint>

namespace CoreGame::Requests {
class Request;
}

namespace CoreGame::App::Prediction {

// The two desync reasons an answer can raise, with the values the app
// state's reasons give them.
enum class eRequestDesyncReason : int32_t {
  PredictionError = 2,
  ServerResponseError = 3,
};

class ILocalPredictionHost {
 public:
  virtual ~ILocalPredictionHost() = default;
  // Rebuilds the model from the road's LastValidPDataBase.
  virtual void ApplyPdata() = 0;
  // The answer to `request` shows the client's state is wrong: alert and
  // reload. The road has already stopped and dropped its state.
  virtual void EnableDesyncState(eRequestDesyncReason reason,
                                 const Requests::Request& request,
                                 int32_t resCode) = 0;
};

}  // namespace CoreGame::App::Prediction
