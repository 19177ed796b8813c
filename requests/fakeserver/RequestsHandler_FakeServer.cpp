/*
 * Plays the server's part offline, on its own pair of profile documents. PushGameRequest stores a
 * copy of one request, and Update, which has to be called repeatedly, runs it once the configured
 * lag is over: first the local rules, then the server-role handler if the request has one, then a
 * task refresh if either asked for it. Answer then frees the slot and calls back. Init must have
 * supplied the documents before a request is run, and there is one slot, so the next push belongs
 * after the answer.
 */
#include "requests/fakeserver/RequestsHandler_FakeServer.h"

#include <exception>
#include <vector>

#include "config_game/config_boxes.pb.h"
#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_shop.pb.h"
#include "config_game/config_task_system.pb.h"
#include "config_game/config_tasks.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "core/app/DevelopmentBuild.h"
#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "core/timing/TimeData.h"
#include "engine/platform/Clock.h"
#include "requests/LoadedGameConfigs.h"
#include "requests/RequestResultCodes.h"
#include "requests/handlers/RequestsHandler_Local.h"
#include "requests/prediction/IRequestsPrediction.h"
#include "requests/prediction/PDataDocuments.h"
#include "rules/HandlersUtils.h"
#include "rules/profile/SharedProfile.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/settings/AppSettings.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

using CoreGame::Requests::cResCodeNoAnswer;
using CoreGame::Requests::cResCodeRefused;
using CoreGame::Requests::cResCodeSuccess;

constexpr int32_t Code(bool applied) {
  return applied ? cResCodeSuccess : cResCodeRefused;
}

// One test offer: a copy of a configured lot, timed from `now` and dressed
// as an offer.
config_game::LotType TestOffer(std::string_view lotTypeId,
                               uint32_t now,
                               uint32_t startIn,
                               const char* promoUrl,
                               const char* title,
                               const char* description,
                               const char* iconUrl) {
  // A copy by value, so the changes below leave the loaded trade lot as it was.
  config_game::LotType lot = LoadedGameConfigs().TradeLots().Find(lotTypeId);
  lot.set_lotgroupid(config_game::LotGroupID_Offer);
  // Both times count from now, so a later start shortens the offer. With now at 1000 and startIn
  // at 10 it runs from 1010 to 1300, which is 290 seconds; with startIn at 15 it runs for 285.
  // startIn has to stay below 300.
  lot.set_startedat(now + startIn);
  lot.set_finishedat(now + 300);
  config_game::Content& content = *lot.mutable_content();
  // Drops whatever content the configured lot had, so that only the four fields set below remain.
  content.Clear();
  content.set_promourl(promoUrl);
  content.set_title(title);
  content.set_description(description);
  content.set_iconurl(iconUrl);
  return lot;
}

}  // namespace

// The typeid list names the requests that have a server-role handler at the end of this source.
// The type name passed with it is what IsFakeServerExecutable later compares against.
RequestsHandler_FakeServer::RequestsHandler_FakeServer(RequestsHandler_Local& localRequestsHandler)
    : RequestsHandler_ServerBase(
          std::string(cTypeName),
          {typeid(tavrel::UpdateTasksRequest), typeid(tavrel::ResetTaskGenerationRequest),
           typeid(tavrel::LevelUpRequest), typeid(tavrel::MakeInGamePurchaseRequest),
           typeid(tavrel::MakeExternalPurchaseRequest)}),
      localRequestsHandler_(localRequestsHandler) {}

RequestsHandler_FakeServer::~RequestsHandler_FakeServer() = default;

CoreGame::ILog& RequestsHandler_FakeServer::Logger() {
  static const std::unique_ptr<CoreGame::ILog> log = CoreGame::LogManager::GetLogger("FakeServer");
  return *log;
}

void RequestsHandler_FakeServer::Init(std::shared_ptr<pdata::PDataGameBase> basePdata,
                                      std::shared_ptr<pdata::PDataShared> basePdataShared) {
  // Both arguments are checked before either is stored, so a throw leaves the documents held so
  // far untouched.
  if (!basePdata)
    throw CoreGame::ArgumentNullException("basePdata");
  if (!basePdataShared)
    throw CoreGame::ArgumentNullException("basePdataShared");
  basePdata_ = std::move(basePdata);
  basePdataShared_ = std::move(basePdataShared);
}

// A waiting request is dropped without its callback being called. grantedTransactions_ is kept, so
// a transaction granted earlier is still recognised after the next Init.
void RequestsHandler_FakeServer::Clear() {
  basePdata_.reset();
  basePdataShared_.reset();
  currentRequestData_.reset();
  currentRequestCallBack_ = nullptr;
  activeResponse_.reset();
}

// Throws where there is no document, so handlers need no null check; inside RunLocal and RunServer
// the exception becomes a refusal.
pdata::PDataGameBase& RequestsHandler_FakeServer::Base() const {
  if (!basePdata_)
    throw CoreGame::NullReferenceException("The fake server holds no documents.");
  return *basePdata_;
}

void RequestsHandler_FakeServer::PushGameRequest(const google::protobuf::Message& requestData,
                                                 ResultCallback resultCallBack) {
  // The lag is measured from this moment.
  lastGameRealTime_ = Engine::Time::RealtimeSinceStartupAsDouble();
  // The prediction's record of the request is read now, while the road
  // surely holds it, and the message copied: the road may drop both before
  // the lag is over.
  const CoreGame::App::Prediction::IRequestsPrediction* prediction = Prediction();
  using CoreGame::App::Prediction::PredictedRequest;
  const PredictedRequest predicted =
      prediction ? prediction->GetPredictedRequest(requestData) : PredictedRequest{};
  currentRequestTimeMs_ = predicted.timeMs;
  currentRequestUid_ = predicted.uid;
  // New() on the instance creates an empty message of the same concrete type, which keeps the
  // later lookup by typeid working on the copy.
  currentRequestData_.reset(requestData.New());
  currentRequestData_->CopyFrom(requestData);
  currentRequestCallBack_ = std::move(resultCallBack);
  // Read for each request, so a changed setting applies from the next push and not to the request
  // already waiting.
  currentRequestLag_ = CoreGame::AppSettings::Instance().OfflineConfig().ServerLagTime();
  activeResponse_.reset();
}

bool RequestsHandler_FakeServer::IsFakeServerExecutable(
    const google::protobuf::Message& requestData) const {
  // typeid of a reference to a polymorphic message gives its dynamic type, not Message. A handler
  // found under another declaring type does not count as one of this class's own.
  const auto* info = TryGetHandlerMethodInfo(typeid(requestData));
  return info != nullptr && info->DeclaringType == cTypeName;
}

bool RequestsHandler_FakeServer::CanRun(const google::protobuf::Message& requestData) const {
  return localRequestsHandler_.IsRegistered(requestData) || IsFakeServerExecutable(requestData);
}

void RequestsHandler_FakeServer::Update() {
  if (!currentRequestData_)
    return;
  // With a lag of 0.5 and a push at 10.0, an Update at 10.4 returns and one at 10.5 runs the
  // request. Even with a lag of 0 the answer comes from an Update, not from inside
  // PushGameRequest.
  if (Engine::Time::RealtimeSinceStartupAsDouble() - lastGameRealTime_ < currentRequestLag_)
    return;
  // Refers into currentRequestData_, which Answer destroys. Nothing may use it after Answer, which
  // is why names are logged before the call and each branch ends with it.
  const google::protobuf::Message& request = *currentRequestData_;
  const bool local = localRequestsHandler_.IsRegistered(request);
  const bool server = IsFakeServerExecutable(request);
  if (!local && !server) {
    Logger().ErrorFormat("No handler runs request {0} in the fake server; answered with code {1}.",
                         {request.GetDescriptor()->name(), cResCodeRefused});
    Answer(cResCodeRefused);
    return;
  }
  if (!IsInited()) {
    Logger().ErrorFormat("Request {0} reached the fake server before its profile; answered {1}.",
                         {request.GetDescriptor()->name(), cResCodeRefused});
    Answer(cResCodeRefused);
    return;
  }

  // The rules change the documents in place, so the copies have to be taken before the first one
  // runs. One backup covers both steps: if the server step fails, the changes of a successful
  // local step are undone too.
  const std::shared_ptr<pdata::PDataGameBase> backupBase =
      CoreGame::App::Prediction::CloneDocument(*basePdata_);
  const std::shared_ptr<pdata::PDataShared> backupShared =
      CoreGame::App::Prediction::CloneDocument(*basePdataShared_);
  // Swaps the pointers to the copies; it does not write the old contents back. Whoever still holds
  // the pointers given to Init then holds documents this class no longer uses. It runs before
  // Answer, so that the callback already meets the restored state.
  const auto restore = [&] {
    basePdata_ = backupBase;
    basePdataShared_ = backupShared;
  };
  const int64_t t = currentRequestTimeMs_;

  bool refresh = false;
  if (local) {
    const Outcome outcome = RunLocal(request, t, currentRequestUid_);
    refresh = outcome.refresh;
    // A handler that never called back still has cResCodeNoAnswer here and is treated as failed.
    // The server step is then skipped.
    if (outcome.code != cResCodeSuccess) {
      restore();
      Answer(outcome.code);
      return;
    }
    if (!server) {
      // The follow-up runs in the request's context, as its rules did.
      Answer(refresh && !UpdateGameState_Internal(localRequestsHandler_.Context()) ? cResCodeRefused
                                                                                   : outcome.code);
      return;
    }
  }
  // Works on the documents as the local step left them and at the same request time. Its response
  // takes the place of the one from the local run.
  const Outcome outcome = RunServer(request, t);
  // A refresh asked for by the local step must not be lost when the server step asks for none. For
  // a request with a server step it runs once, here, for both.
  refresh = refresh || outcome.refresh;
  if (outcome.code == cResCodeSuccess) {
    Answer(refresh && !UpdateGameState_Internal(Context()) ? cResCodeRefused : outcome.code);
  } else {
    restore();
    Answer(outcome.code);
  }
}

RequestsHandler_FakeServer::Outcome RequestsHandler_FakeServer::RunLocal(
    const google::protobuf::Message& request,
    int64_t timeMs,
    uint32_t uid) {
  Outcome outcome{cResCodeNoAnswer, false};
  try {
    localRequestsHandler_.Prepare(*basePdata_, *basePdataShared_, timeMs, false, uid);
    // The lambda writes to a local variable by reference, so the handler has to answer before
    // HandleRequest returns; a kept callback would write to a dead variable.
    localRequestsHandler_.HandleRequest(
        request, [this, &outcome](int32_t code, CoreGame::Requests::ResponsePtr response) {
          outcome.code = code;
          activeResponse_ = std::move(response);
        });
    // Read after the handler, whose rules may have asked for the refresh.
    outcome.refresh = localRequestsHandler_.Context().NeedRefreshGameState();
  } catch (const std::exception& e) {
    // An exception becomes a refusal, so that Update can still restore the documents and answer. A
    // response already stored is dropped, as it belongs to a run that did not finish.
    Logger().Error(e.what(), e);
    outcome.code = cResCodeRefused;
    activeResponse_.reset();
  }
  return outcome;
}

// The counterpart of RunLocal for this class's own handlers: they run in this object's context,
// which Prepare sets to the request's time, and reach the documents through Base().
RequestsHandler_FakeServer::Outcome RequestsHandler_FakeServer::RunServer(
    const google::protobuf::Message& request,
    int64_t timeMs) {
  Outcome outcome{cResCodeNoAnswer, false};
  try {
    Prepare(timeMs);
    HandleRequest(request,
                  [this, &outcome](int32_t code, CoreGame::Requests::ResponsePtr response) {
                    outcome.code = code;
                    activeResponse_ = std::move(response);
                  });
    outcome.refresh = Context().NeedRefreshGameState();
  } catch (const std::exception& e) {
    Logger().Error(e.what(), e);
    outcome.code = cResCodeRefused;
    activeResponse_.reset();
  }
  return outcome;
}

bool RequestsHandler_FakeServer::UpdateGameState_Internal(RuleContext& context) {
  try {
    // Ends with the try block, so subscribers of the event below run outside the rule scope. Their
    // exceptions are not caught here, and after a failed refresh the event is not raised.
    const RuleScope scope(context);
    pdata::PDataGameBase& base = Base();
    HandlersUtils::RefreshAllActiveTasks(base);
    HandlersUtils::GenerateAllTasks(base);
    HandlersUtils::UpdateNarrativeStages(base);
  } catch (const std::exception& e) {
    Logger().Error(e.what(), e);
    return false;
  }
  profileUpdatedEvent_.Invoke();
  return true;
}

void RequestsHandler_FakeServer::Answer(int32_t code) {
  // Cleared first: the callback may push the next request.
  ResultCallback callback = std::move(currentRequestCallBack_);
  // A moved-from std::function is left in an unspecified state, so the member is emptied
  // explicitly.
  currentRequestCallBack_ = nullptr;
  currentRequestData_.reset();
  if (callback)
    callback(code, activeResponse_);
}

// Recomputes the derived levels and the event stage before tasks are refreshed and generated.
// There is no request to take a time from, so the current server time is used. Exceptions from the
// level updates reach the caller; those from the final refresh come back as false.
bool RequestsHandler_FakeServer::InitGameState() {
  RuleContext& context = Prepare(CoreGame::TimeData::ServerUnixTimeNowMs());
  const RuleScope scope(context);
  pdata::PDataGameBase& base = Base();
  HandlersUtils::UpdateAccountLevel(base);
  HandlersUtils::UpdateFlowLevel(base);
  HandlersUtils::UpdateBeautyLevel(base);
  HandlersUtils::UpdateEventStage(base);
  return UpdateGameState_Internal(context);
}

void RequestsHandler_FakeServer::PatchNewPdata(pdata::PDataGameBase& basePdata,
                                               const config_game::Reward* initialReward) {
  // Clearing comes first, because a reward or box added earlier would be wiped. Each mutable call
  // also marks its part as present, so the parts exist afterwards even when empty.
  basePdata.mutable_tokens()->Clear();
  basePdata.mutable_environments()->Clear();
  basePdata.mutable_energy()->Clear();
  basePdata.mutable_inventory()->Clear();
  basePdata.mutable_chests()->Clear();
  basePdata.mutable_boxes()->Clear();
  basePdata.mutable_recipes()->Clear();
  basePdata.mutable_simpletokens()->Clear();

  const config_game::BoxesSettings* boxesSettings = LoadedGameConfigs().BoxesSettings();
  if (boxesSettings == nullptr)
    throw CoreGame::NullReferenceException("BoxesSettings are not loaded.");
  pdata::Boxes& boxes = *basePdata.mutable_boxes();
  boxes.set_boxescapacity(boxesSettings->startspicesboxcapacity());
  // The counter is raised before it is used: from 0, a start count of 3 gives boxes 1, 2 and 3 and
  // leaves the counter at 3, so numbering can go on from 4.
  for (uint32_t i = 0; i < boxesSettings->startspicesboxescount(); ++i) {
    boxes.set_boxidcounter(boxes.boxidcounter() + 1);
    boxes.add_list()->set_boxinvid(boxes.boxidcounter());
  }
  if (initialReward != nullptr)
    HandlersUtils::AddReward(basePdata, initialReward, nullptr, true);
  // Called only for its side effect: the stats part becomes present although nothing is written to
  // it.
  basePdata.mutable_stats();
}

// Replaces three parts with those of a fresh document and leaves the other fields of the given one
// alone.
void RequestsHandler_FakeServer::PatchNewPdataShared(pdata::PDataShared& pdataShared) {
  const pdata::PDataShared fresh = PDataRules::FreshSharedDocument();
  *pdataShared.mutable_settings() = fresh.settings();
  *pdataShared.mutable_version() = fresh.version();
  *pdataShared.mutable_changedfields() = fresh.changedfields();
}

CoreGame::NetTransports::DynamicLotsValue RequestsHandler_FakeServer::GenerateTestOffers() {
  const uint32_t now = CoreGame::TimeData::ServerUnixTimeNow();
  // A separate shop object that holds just the two test lots, one external and one internal; the
  // loaded shop is not changed.
  auto shop = std::make_shared<config_game::ConfigShop>();
  *shop->add_externallottypes() =
      TestOffer("big_pack_1", now, 10, "Prefabs/UI/Screens/OffersToBuy/ui_offers2buy_starter_pack",
                "TEST_OFFER_TITLE_1", "TEST_OFFER_DESCR_1", "icon-starting-pack");
  *shop->add_internallottypes() = TestOffer(
      "gold_lot_1", now, 15, "Prefabs/UI/Screens/OffersToBuy/ui_offers2buy_premium_stove_pack",
      "TEST_OFFER_TITLE_2", "TEST_OFFER_DESCR_2", "icon-premium-stove");
  return CoreGame::NetTransports::DynamicLotsValue{std::move(shop), std::string()};
}

// taskSystem may be part of basePdata, as it is for the phone tasks, so while the loops run
// nothing may add or remove groups, entries or running tasks.
void RequestsHandler_FakeServer::RefreshSubTasks(pdata::TaskSystemProgress& taskSystem,
                                                 pdata::PDataGameBase& basePdata) {
  const config_game::FlowGradeEntry& grade = HandlersUtils::GetFlowLevelGradeInfo(basePdata);
  const config_game::TaskSystemPool* pool = grade.has_taskspool() ? &grade.taskspool() : nullptr;
  std::vector<const config_game::TasksEntry*> poolTasks;
  for (pdata::TaskSystemGroupData& group : *taskSystem.mutable_groupsdata()) {
    const config_game::TaskSystem_Group& groupConfig =
        LoadedGameConfigs().TaskSystemGroups().Find(group.grouptypeid());
    for (pdata::TaskSystemEntryData& entry : *group.mutable_groupentries()) {
      for (pdata::TaskProgressEntry& task :
           *entry.mutable_tasksprogress()->mutable_runningtasks()) {
        if (task.iscompleted())
          continue;
        const config_game::TaskSystemPool_EntryData* poolEntry =
            HandlersUtils::TryFindTasksPool(pool, group.grouptypeid(), entry.entrytypeid());
        // Without a pool for this group and entry there is nothing to draw from, so the task keeps
        // its present subtasks, as a completed one does.
        if (poolEntry == nullptr)
          continue;
        // The vector is reused from task to task and holds pointers into the grade's pool, not
        // copies, so it must be emptied before each fill.
        poolTasks.clear();
        for (const config_game::TasksEntry& t : poolEntry->tasks())
          poolTasks.push_back(&t);
        HandlersUtils::GenerateSubTasks(task, poolTasks, groupConfig, nullptr, basePdata);
      }
    }
  }
}

// ---- The five server-role handlers ------------------------------------------

void RequestsHandler_FakeServer::HandleUpdateTasks(
    const tavrel::UpdateTasksRequest&,
    AnswerCallback<tavrel::UpdateTasksResponse> callback) {
  // Does no task work of its own; the refresh itself belongs to UpdateGameState_Internal, which
  // Update calls after a successful run that needs it.
  HandlersUtils::MarkNeedChangeStateFlagDirty();
  callback(cResCodeSuccess, nullptr);
}

void RequestsHandler_FakeServer::HandleResetTaskGeneration(
    const tavrel::ResetTaskGenerationRequest& request,
    AnswerCallback<tavrel::ResetTaskGenerationResponse> callback) {
  callback(Code(HandlersUtils::TryResetTaskGeneration_FakeServ(request, Base())), nullptr);
}

void RequestsHandler_FakeServer::HandleLevelUp(const tavrel::LevelUpRequest& request,
                                               AnswerCallback<tavrel::LevelUpResponse> callback) {
  // Only the flow level has a server-side step, which can refuse. Other types are accepted as they
  // stand, since Update gets here only if a registered local handler has succeeded.
  if (request.type() == tavrel::LevelUpTypeFlow) {
    callback(Code(HandlersUtils::RewardedLvlUp_Flow_FakeServ(Base(), request)), nullptr);
    return;
  }
  callback(cResCodeSuccess, nullptr);
}

void RequestsHandler_FakeServer::HandleMakeInGamePurchase(
    const tavrel::MakeInGamePurchaseRequest& request,
    AnswerCallback<tavrel::MakeInGamePurchaseResponse> callback) {
  pdata::PDataGameBase& base = Base();
  const config_game::LotType* lot = LoadedGameConfigs().TradeLots().TryFind(request.lottypeid());
  // Subtasks are drawn again only for a priced lot whose reward holds simple tokens, and only if
  // phone tasks exist. In other cases, an unknown lot included, the request still succeeds without
  // a refresh here.
  if (lot != nullptr && lot->has_price() && lot->reward().simpletokens_size() > 0 &&
      base.has_phonetasksprogress()) {
    RefreshSubTasks(*base.mutable_phonetasksprogress(), base);
  }
  callback(cResCodeSuccess, nullptr);
}

void RequestsHandler_FakeServer::HandleMakeExternalPurchase(
    const tavrel::MakeExternalPurchaseRequest& request,
    AnswerCallback<tavrel::MakeExternalPurchaseResponse> callback) {
  // Refused by design (the README says so): a warning, not an error.
  if (!CoreGame::cIsDevelopmentBuild) {
    Logger().WarnFormat("Real money is not granted offline outside development builds ({0}).",
                        {request.productid()});
    callback(cResCodeRefused, nullptr);
    return;
  }
  const config_game::LotType* lot = LoadedGameConfigs().TradeLots().TryFind(request.lottypeid());
  if (lot == nullptr) {
    callback(cResCodeRefused, nullptr);
    return;
  }
  // "dev:<transaction>:<product id>"; the receipt itself is never logged.
  const std::string& receipt = request.receipt();
  const std::string prefix = "dev:";
  // For "dev:42:big_pack" the search starts at 4 and finds the colon at 6, so the transaction is
  // "42" and the rest "big_pack". A receipt shorter than the prefix gives npos and an empty
  // transaction, without a throw.
  const size_t colon = receipt.find(':', prefix.size());
  const std::string transaction =
      receipt.compare(0, prefix.size(), prefix) == 0 && colon != std::string::npos
          ? receipt.substr(prefix.size(), colon - prefix.size())
          : std::string();
  const bool digits =
      !transaction.empty() && transaction.find_first_not_of("0123456789") == std::string::npos;
  // The digits test has to come first: it fails when no second colon was found, which keeps substr
  // from running with npos + 1, that is 0. Everything after the second colon is compared, so a
  // product id may itself contain colons.
  if (!digits || receipt.substr(colon + 1) != request.productid()) {
    Logger().ErrorFormat("Refused a receipt for {0} that is not the development store's.",
                         {request.productid()});
    callback(cResCodeRefused, nullptr);
    return;
  }
  // One insert both tests and records the transaction, and refused receipts never get this far. A
  // repeat is answered with success but adds no reward, so sending the same receipt twice grants
  // it once.
  if (!grantedTransactions_.insert(transaction).second) {
    Logger().WarnFormat("Transaction {0} of {1} was granted before; not granted again.",
                        {transaction, request.productid()});
    callback(cResCodeSuccess, nullptr);
    return;
  }
  HandlersUtils::AddReward(Base(), &lot->reward(), nullptr, false);
  callback(cResCodeSuccess, nullptr);
}

}  // namespace CoreGameImpl::Requests::Handlers
