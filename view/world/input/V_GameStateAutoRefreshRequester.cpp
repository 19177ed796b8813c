/*
 * Runs a loop between a timer and the request queue. UpdateTimer derives the next refresh time
 * from a player document, the timer's event calls SendRequest, and the back end's report on a
 * processed request leads back to UpdateTimer. activeRequest is the gate: while it is set, no
 * second request is sent and the timer is not recomputed. ForgetActiveRequest opens the gate and
 * drops the request's listeners, which are kept in requestCallbacks, apart from the component's
 * other listeners.
 */
#include "view/world/input/V_GameStateAutoRefreshRequester.h"

#include <algorithm>
#include <limits>

#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/app/AppState.h"
#include "core/timing/TimeData.h"
#include "core/timing/TimeStamp.h"
#include "model/commerce/ModelRequester.h"
#include "requests/IRequest.h"
#include "rules/HandlersUtils.h"
#include "view/world/services/IAppState_Lobby.h"

namespace {

// As a result of CalcTasksMinRefreshTime this value means that no refresh is due, so it must not
// be used as a time.
constexpr uint32_t kNoRefresh = std::numeric_limits<uint32_t>::max();

}  // namespace

V_GameStateAutoRefreshRequester::V_GameStateAutoRefreshRequester() = default;

V_GameStateAutoRefreshRequester::~V_GameStateAutoRefreshRequester() {
  // These listeners capture this, and the request is shared, so it may live on after the
  // component.
  requestCallbacks.Clear();
}

uint32_t V_GameStateAutoRefreshRequester::NextRefreshTime() const {
  if (refreshTasksTimer == nullptr || !refreshTasksTimer->Running())
    return 0;
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                   refreshTasksTimer->StampEnd().time_since_epoch())
                                   .count());
}

void V_GameStateAutoRefreshRequester::InitialPrepare() {
  SceneComponentSingleton<V_GameStateAutoRefreshRequester>::InitialPrepare();
  refreshTasksTimer = std::make_unique<CoreGame::TimeStamp>();
  refreshTasksTimer->TimeComeEvent().AddListener(
      WeakCallbacks(), [this](CoreGame::TimeStamp*) { SendRequest(); }, false);
  using CoreGame::AppState;
  AppState::StateCompleteLoadingEvent().AddListener(WeakCallbacks(), [this](AppState*) {
    CoreGame::IAppState_Lobby* lobby = CoreGame::IAppState_Lobby::Instance();
    if (lobby == nullptr)
      return;
    // Loading can complete many times, and the flag keeps the lobby's event to one listener. If
    // the lobby has no event to offer yet, the flag stays false and the next load tries again.
    if (!isServerEventListened) {
      if (auto* event = lobby->ServerProcessedRequestEvent()) {
        event->AddListener(WeakCallbacks(), [this](CoreGame::Requests::IRequest& request,
                                                   const pdata::PDataGameBase& document) {
          OnServerProcessedRequest(request, document);
        });
        isServerEventListened = true;
      }
    }
    // Starts the timer from the document already at hand, without waiting for a request to be
    // processed.
    if (const pdata::PDataGameBase* document = lobby->LastValidPDataBase())
      UpdateTimer(*document);
  });
  // Unloading: the reload starts over with nothing under way.
  AppState::StateStartLoadingEvent().AddListener(WeakCallbacks(), [this](AppState*) {
    ForgetActiveRequest();
    ResetTimer();
  });
  AppState::StateEnterToDesyncEvent().AddListener(WeakCallbacks(),
                                                  [this](AppState*, CoreGame::eDesyncStateReason) {
                                                    ForgetActiveRequest();
                                                    ResetTimer();
                                                  });
}

void V_GameStateAutoRefreshRequester::ClearBeforeDespawn() {
  ForgetActiveRequest();
  if (refreshTasksTimer != nullptr)
    refreshTasksTimer->Dispose();
  // Lets the first load after a later InitialPrepare add the lobby listener again.
  isServerEventListened = false;
  SceneComponentSingleton<V_GameStateAutoRefreshRequester>::ClearBeforeDespawn();
}

void V_GameStateAutoRefreshRequester::ResetTimer() {
  if (refreshTasksTimer != nullptr)
    refreshTasksTimer->Reset();
}

void V_GameStateAutoRefreshRequester::UpdateTimer(const pdata::PDataGameBase& document) {
  // While a request is under way the timer is left as it is. OnServerProcessedRequest forgets the
  // finished request before it calls here, so the document that comes with it does get through.
  if (activeRequest != nullptr || refreshTasksTimer == nullptr)
    return;
  const uint32_t refreshTime =
      CoreGameImpl::Requests::Handlers::HandlersUtils::CalcTasksMinRefreshTime(document);
  if (refreshTime == kNoRefresh) {
    ResetTimer();
    return;
  }
  const uint32_t now = CoreGame::TimeData::ServerUnixTimeNow();
  // With now = 1000, a refresh time of 990 gives an end of 1001, and one of 1060 gives 1060. The
  // test for the largest value keeps now + 1 from wrapping to 0.
  const uint32_t soonest = now == kNoRefresh ? now : now + 1;
  const uint32_t end = std::max(soonest, refreshTime);
  // The end is widened to 64 bits before the multiplication, because present-day unix times in
  // milliseconds do not fit into 32 bits.
  refreshTasksTimer->UpdateData(CoreGame::TimeData::ServerUnixTimeNowMs(),
                                static_cast<int64_t>(end) * 1000);
}

void V_GameStateAutoRefreshRequester::SendRequest() {
  if (activeRequest != nullptr)
    return;
  activeRequest = GameModels::ModelRequester().Add(tavrel::UpdateTasksRequest());
  activeRequest->CompleteEvent().AddListener(requestCallbacks,
                                             [this](CoreGame::Requests::IRequest& request) {
                                               // A cancel or refusal never reaches the back end:
                                               // nothing will report it processed.
                                               if (!request.IsSuccess())
                                                 ForgetActiveRequest();
                                               // Raised after a failure as well as after a success.
                                               // A success leaves the request active until the back
                                               // end has dealt with it.
                                               taskRefreshedEvent.Invoke();
                                             });
  activeRequest->CompletedByServerEvent().AddListener(
      requestCallbacks, [this](CoreGame::Requests::IRequest& request) {
        // Without the lobby's report (it comes right after this one) the
        // request's own confirmation is the last word.
        if (!isServerEventListened && activeRequest.get() == &request) {
          ForgetActiveRequest();
          taskRefreshedEvent.Invoke();
        }
      });
}

// Can be called with nothing active: a second call in a row moves null into retiredRequest and so
// releases the request that the first call had kept.
void V_GameStateAutoRefreshRequester::ForgetActiveRequest() {
  requestCallbacks.Clear();
  // Kept until the next forget: this may run inside the request's own event.
  retiredRequest = std::move(activeRequest);
}

void V_GameStateAutoRefreshRequester::OnServerProcessedRequest(
    CoreGame::Requests::IRequest& request,
    const pdata::PDataGameBase& document) {
  if (activeRequest.get() == &request) {
    // Forgetting comes before the event, so that its listeners find no active request, and before
    // UpdateTimer, which would otherwise return at once. Reports on other requests skip this block
    // but still reach UpdateTimer.
    ForgetActiveRequest();
    taskRefreshedEvent.Invoke();
  }
  UpdateTimer(document);
}
