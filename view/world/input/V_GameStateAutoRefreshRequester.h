#pragma once
// V_GameStateAutoRefreshRequester: keeps the time-driven parts of the player
// data fresh (a scene singleton of the lobby scene). When the earliest
// refresh time of the tasks, energy, passive revenue or event tasks comes it
// adds an UpdateTasksRequest to the request queue; TaskRefreshedEvent fires
// when the prediction completes and again when the back end has processed
// that request.
//
// The timer: none while nothing is due; otherwise at max(server now + 1,
// the earliest time) in whole seconds, so a time already past fires one
// second after it is computed. It is recomputed from the back end's document
// after every processed request (not while a refresh is under way) and from
// the last confirmed document when loading completes, and stopped at the
// start of every loading and every desync.
//
// The request under way is forgotten on every way it can end: the back end
// processing it, its own completion by the back end, a completion that is
// not a success (a cancel or refusal), a desync and a new loading. So a
// dropped request never stops the refresh for the rest of a session; the
// offline transport confirms through the same road. The lobby is read
// through IAppState_Lobby. Main thread only.
#include <memory>

#include "core/components/SceneComponentSingleton.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"

namespace pdata {
class PDataGameBase;
}
namespace CoreGame {
class TimeStamp;
namespace Requests {
class IRequest;
}
}  // namespace CoreGame

class V_GameStateAutoRefreshRequester
    : public CoreGame::SceneComponentSingleton<V_GameStateAutoRefreshRequester> {
 public:
  V_GameStateAutoRefreshRequester();
  ~V_GameStateAutoRefreshRequester() override;

  CoreGame::IWeakEventArgs0& TaskRefreshedEvent() { return taskRefreshedEvent; }

  // For tests and the developer overlay.
  bool IsRequestActive() const { return activeRequest != nullptr; }
  // The timer's end in unix seconds, 0 while it is stopped.
  uint32_t NextRefreshTime() const;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  void UpdateTimer(const pdata::PDataGameBase& document);
  void ResetTimer();
  void SendRequest();
  void ForgetActiveRequest();
  void OnServerProcessedRequest(CoreGame::Requests::IRequest& request,
                                const pdata::PDataGameBase& document);

  CoreGame::WeakEventArgs0 taskRefreshedEvent;
  std::unique_ptr<CoreGame::TimeStamp> refreshTasksTimer;
  std::shared_ptr<CoreGame::Requests::IRequest> activeRequest;
  std::shared_ptr<CoreGame::Requests::IRequest> retiredRequest;
  // The listeners on the active request; cleared when it is forgotten.
  CoreGame::WeakCallbacksStorage requestCallbacks;
  bool isServerEventListened = false;
};
