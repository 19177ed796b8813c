#pragma once
// RequestsHandler_FakeServer: the server role on the device when the client
// runs offline. It holds the authoritative copies of the two player
// documents and answers each pushed game request after a simulated lag
// (real time since start, the offline settings' ServerLagTime):
//
// 1. the local handler (shared with the prediction) runs the request on the
//    fake server's own documents, at the time and on the random stream the
//    prediction used for it, analytics off, so it draws exactly what the
//    prediction drew;
// 2. for the five types this table overrides (UpdateTasks,
//    ResetTaskGeneration, LevelUp, MakeInGamePurchase, MakeExternalPurchase)
//    the server-role part runs after it, at the same time;
// 3. when a rule asked for it, the game state is refreshed: active tasks
//    refreshed, tasks generated, narrative stages activated (ProfileUpdated
//    is raised after).
// A code other than 200 from either part restores both documents as they
// were before the request. A throwing handler is logged on "FakeServer" and
// answered 400 (documents restored); a throwing refresh after a successful
// handler is logged and answered 400 with its changes kept.
//
// The request is copied at push time together with the prediction's time
// and uid for it, so a request the road has since dropped is never read
// again. One request is in flight at a time; a new push replaces it. A
// request that neither the local handler nor this table can run is answered
// 400 at once (logged) instead of holding the dispatcher's slot. The current
// request is cleared before its callback runs; a throwing callback
// propagates to the caller of Update.
//
// Profile set-up (InitGameState, PatchNewPdata, PatchNewPdataShared), the
// test offers that stand in for the back end's dynamic lots, and the test
// states of the offline transport (TryPatchPdataTo*, in
// RequestsHandler_FakeServer_TestStates.cpp) live here too. InitGameState
// makes its own rule context; PatchNewPdata runs rules in the caller's.
// Main thread only.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <google/protobuf/repeated_ptr_field.h>

#include "core/events/WeakEvent.h"
#include "requests/handlers/RequestsHandler_ServerBase.h"
#include "requests/transports/TransportRecords.h"

namespace pdata {
class PDataGameBase;
class PDataShared;
class TaskSystemProgress;
}  // namespace pdata

namespace config_game {
class Reward;
}

namespace CoreGame {
class ILog;
}

namespace CoreGameImpl::Requests::Handlers {

class RequestsHandler_Local;

class RequestsHandler_FakeServer final : public RequestsHandler_ServerBase {
 public:
  static constexpr std::string_view cTypeName = "RequestsHandler_FakeServer";

  // `localRequestsHandler` outlives this table (the lobby owns both).
  explicit RequestsHandler_FakeServer(RequestsHandler_Local& localRequestsHandler);
  ~RequestsHandler_FakeServer() override;

  // The authoritative documents; null until Init and after Clear.
  pdata::PDataGameBase* BasePdata() const { return basePdata_.get(); }
  pdata::PDataShared* BasePdataShared() const { return basePdataShared_.get(); }
  bool IsInited() const { return basePdata_ && basePdataShared_; }
  CoreGame::IWeakEventArgs0& ProfileUpdatedEvent() { return profileUpdatedEvent_; }

  // Real money offline: only in development builds, only for a receipt of
  // the development store ("dev:<transaction>:<product id>" of the
  // request's product), and once per transaction id. A transaction already
  // granted is answered 200 without a second grant (so the store consumes
  // it); anything else is refused (400) with a log line that never holds
  // the receipt. The granted ids are kept with the saved documents.
  const std::set<std::string>& GrantedTransactions() const { return grantedTransactions_; }
  void SetGrantedTransactions(std::set<std::string> transactions) {
    grantedTransactions_ = std::move(transactions);
  }

  // Takes both documents over (neither may be null).
  void Init(std::shared_ptr<pdata::PDataGameBase> basePdata,
            std::shared_ptr<pdata::PDataShared> basePdataShared);
  // Forgets both documents, the current request, its callback and the last
  // response.
  void Clear();

  void PushGameRequest(const google::protobuf::Message& requestData, ResultCallback resultCallBack);
  void Update();
  bool HasCurrentRequest() const { return currentRequestData_ != nullptr; }
  // The response the last handler run of the current request produced.
  const CoreGame::Requests::ResponsePtr& ActiveResponse() const { return activeResponse_; }

  // True for the five types this table serves itself.
  bool IsFakeServerExecutable(const google::protobuf::Message& requestData) const;
  // The local handler or this table can run the type.
  bool CanRun(const google::protobuf::Message& requestData) const;

  // Levels and event stage brought up to date at the server time now, then
  // the game state refreshed. Returns false (logged) when the refresh threw.
  bool InitGameState();
  // A document made fresh: empty tokens, environments, energy, inventory,
  // chests, boxes, recipes and simple tokens; the start spice boxes; the
  // initial reward (when given) granted as initial; Stats present.
  static void PatchNewPdata(pdata::PDataGameBase& basePdata,
                            const config_game::Reward* initialReward);
  // Settings with every part new and empty but the language "en"; a new
  // Version and ChangedFields. ClientSettings stay.
  static void PatchNewPdataShared(pdata::PDataShared& pdataShared);
  // Two offers copied from the trade lots "big_pack_1" and "gold_lot_1"
  // (Find: a missing lot raises), timed from the server time now; the bytes
  // are empty.
  static CoreGame::NetTransports::DynamicLotsValue GenerateTestOffers();
  // Sub-tasks of every running, uncompleted task of the task system topped
  // up from the pool of the player's flow grade.
  static void RefreshSubTasks(pdata::TaskSystemProgress& taskSystem,
                              pdata::PDataGameBase& basePdata);

  // ==== Test states (RequestsHandler_FakeServer_TestStates.cpp) ============
  // Every narrative stage that is not a game-logic stage counts as
  // completed: the simple tokens its completion grants are set.
  static void TryPatchPdataToCompleteGameState(pdata::PDataGameBase& basePdata);
  // Exactly the simple tokens that lead up to `stageToTest` and the leaf
  // stages are set, following the stages and flow grades that grant them.
  static void TryPatchPdataToSpecificState(
      pdata::PDataGameBase& basePdata,
      std::string_view stageToTest,
      const google::protobuf::RepeatedPtrField<std::string>& dependentLeafStages);

  static CoreGame::ILog& Logger();

 protected:
  void HandleUpdateTasks(const tavrel::UpdateTasksRequest& request,
                         AnswerCallback<tavrel::UpdateTasksResponse> callback) override;
  void HandleResetTaskGeneration(
      const tavrel::ResetTaskGenerationRequest& request,
      AnswerCallback<tavrel::ResetTaskGenerationResponse> callback) override;
  void HandleLevelUp(const tavrel::LevelUpRequest& request,
                     AnswerCallback<tavrel::LevelUpResponse> callback) override;
  void HandleMakeInGamePurchase(
      const tavrel::MakeInGamePurchaseRequest& request,
      AnswerCallback<tavrel::MakeInGamePurchaseResponse> callback) override;
  void HandleMakeExternalPurchase(
      const tavrel::MakeExternalPurchaseRequest& request,
      AnswerCallback<tavrel::MakeExternalPurchaseResponse> callback) override;

 private:
  struct Outcome {
    int32_t code = 0;
    bool refresh = false;
  };

  // One run of a handler table on the documents; a throw is logged and
  // counts as 400.
  Outcome RunLocal(const google::protobuf::Message& request, int64_t timeMs, uint32_t uid);
  Outcome RunServer(const google::protobuf::Message& request, int64_t timeMs);
  // The refresh of the game state, run in `context` (that of the run it
  // follows); false (logged) when it threw.
  bool UpdateGameState_Internal(RuleContext& context);
  void Answer(int32_t code);
  pdata::PDataGameBase& Base() const;

  RequestsHandler_Local& localRequestsHandler_;
  std::set<std::string> grantedTransactions_;
  std::shared_ptr<pdata::PDataGameBase> basePdata_;
  std::shared_ptr<pdata::PDataShared> basePdataShared_;
  CoreGame::WeakEventArgs0 profileUpdatedEvent_;

  double lastGameRealTime_ = 0.0;
  std::unique_ptr<google::protobuf::Message> currentRequestData_;
  int64_t currentRequestTimeMs_ = 0;
  uint32_t currentRequestUid_ = 0;
  ResultCallback currentRequestCallBack_;
  float currentRequestLag_ = 0.0f;
  CoreGame::Requests::ResponsePtr activeResponse_;
};

}  // namespace CoreGameImpl::Requests::Handlers
