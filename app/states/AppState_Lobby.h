#pragma once
// AppState_Lobby: the game's app state. On creation it builds the server
// dispatcher on the transport, the request road (LocalPredictionDispatch,
// the one place where requests are predicted, sent and checked) and the
// chain of ten loading sub-states, and mounts itself as the transport's
// prediction.
//
// Frame step: the app state's step; then, from the frame after the main
// part of loading until the next desync, the road's dispatch and the
// dispatcher's update.
// Main part (LoadDynamic loaded): the model is made, the transport's
// documents and dynamic lots are followed, the store and the local
// notifications start, the transport hears that the main part is loaded.
// Pushed documents: a game-base document becomes the valid one (and the
// model is rebuilt) unless predicted requests still wait to be sent; a
// shared one becomes the valid shared document. Pushes that come while a
// desync is pending are ignored.
// Desync: the game cycle's desync flag, then the road drops the valid
// documents, its records and the dispatcher's requests and stops; requests
// still queued wait for the next load. A prediction mismatch or an error
// answer shows its alert. Unloaded: the model is destroyed.
// The debug reward request runs only with the offline transport or in a
// development build. Main thread only.
#include <memory>

#include "app/states/AppState.h"
#include "core/app/AppState_Lobby.h"
#include "requests/handlers/RequestsHandler_Local.h"
#include "requests/prediction/ILocalPredictionHost.h"
#include "requests/prediction/IRequestsPrediction.h"
#include "requests/prediction/LocalPredictionDispatch.h"

namespace pdata {
class PDataGameBase;
class PDataShared;
}  // namespace pdata

namespace Client::Requests::Dispatchers {
class ServerRequestDispatcher;
}

namespace CoreGame::App {

class SubState_LoadPdata;

class AppState_Lobby final : public App::AppState,
                             public CoreGame::AppState_Lobby,
                             public Prediction::ILocalPredictionHost,
                             public Prediction::IRequestsPrediction {
 public:
  explicit AppState_Lobby(AppStateServices appStateServices);
  ~AppState_Lobby() override;

  // The lobby of the running scene, or null.
  static AppState_Lobby* Instance();

  using App::AppState::EnableDesyncState;
  void EnableDesyncState(eDesyncStateReason reason,
                         std::optional<DesyncStateError> error = std::nullopt) override;

  // ---- ILocalPredictionHost ----
  void ApplyPdata() override;
  void EnableDesyncState(Prediction::eRequestDesyncReason reason,
                         const Requests::Request& request,
                         int32_t resCode) override;

  // ---- IRequestsPrediction ----
  Prediction::PredictedRequest GetPredictedRequest(
      const google::protobuf::Message& requestData) const override;

  // Null while none is held.
  const pdata::PDataGameBase* LastValidPDataBase() const;
  const pdata::PDataShared* LastValidPDataShared() const;
  // The shared profile as the transport last received it (its own object).
  const pdata::PDataShared* ProfileData() const;

  SubState_LoadPdata* LoadPdataSubState() const { return loadPdataSubState; }
  Prediction::LocalPredictionDispatch& RequestRoad() { return *road; }
  Client::Requests::Dispatchers::ServerRequestDispatcher& ServerRequestDispatcher() {
    return *serverRequestDispatcher;
  }
  IWeakEventArgs2<Requests::IRequest&, const pdata::PDataGameBase&>& ServerProcessedRequestEvent() {
    return road->ServerProcessedRequestEvent();
  }

  bool IsMainPartLoadingComplete() const override {
    return App::AppState::IsMainPartLoadingComplete();
  }
  bool isMainPartPostCompleteFired() const override {
    return App::AppState::isMainPartPostCompleteFired();
  }

 protected:
  CoreGameImpl::Requests::Handlers::RequestsHandler_Local& LocalRequestsHandler() override {
    return localRequestsHandler;
  }
  void OnStateCreated() override;
  void OnStateDestroyed() override;
  void UpdateImpl() override;
  void OnCompleteStatesMainPartLoading() override;
  void OnCompleteStatesUnloading() override;

 private:
  void BuildSubStates();
  void OnTavrelReceived(const pdata::PDataGameBase& document);
  void OnProfilesReceived(const pdata::PDataShared& document);

  CoreGameImpl::Requests::Handlers::RequestsHandler_Local localRequestsHandler;
  std::unique_ptr<Client::Requests::Dispatchers::ServerRequestDispatcher> serverRequestDispatcher;
  std::unique_ptr<Prediction::LocalPredictionDispatch> road;
  SubState_LoadPdata* loadPdataSubState = nullptr;
};

}  // namespace CoreGame::App
