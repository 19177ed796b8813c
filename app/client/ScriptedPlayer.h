#pragma once
// ScriptedPlayer: plays the restaurant as a player on the screens would, on
// one of two roads. The model road goes through the model and nothing else:
// - a customer's order is taken by accepting its task through the task's
//   accept operation (as the order screen's accept button does);
// - the cook's hand is filled from the appliances that store the dish's
//   ingredients, one UseEnvObjRequest each (as the hand widget queues it on
//   a tap), ingredients before operations; when the use of an appliance
//   with cooking slots succeeded, the token package starts the dish there;
// - a dish whose cooking time has come is served to its order portion with
//   IBM_Order::TrySatisfy.
// A hand that holds something the portion does not need is emptied first.
//
// The tap road (Options::taps) touches the screens instead, through the tap
// driver: the customer's bubble (the order screen opens), the accept button,
// the hand's close button when the hand holds what the dish does not use,
// each appliance whose token the hand lacks (the one that cooks last) and
// the customer's bubble again once a dish is ready. The screens make the
// requests; the player follows those each tap is expected to make. A tap
// that makes none of them within a second, or a target that stays out of
// reach for a minute, passes the customer over. A tap is pressed in one
// Update and released in the next.
//
// Update() makes at most one such decision (one tap), and only while the request queue
// is empty and the last request the player queued has completed locally, so
// each decision reads a model that follows every earlier prediction. The
// customers served are the visitors' tasks (every group of the visitors'
// container, in the model's order) that `isAsking` lets through and whose
// order still has a dish to make; none given: every such task. A task whose
// acceptance the rules refused (no energy, say) is asked again 10 s later.
//
// Every step is written to `out` as it completes locally ("player: <step>:
// local <code>"), and its server answer is filled in from the lobby's
// answers (Steps()). Main thread only.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/client/TapDriver.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"

namespace GameModels::Base::Tasks {
class BM_Task;
}
namespace CoreGame::Requests {
class IRequest;
}
namespace CoreGame::App::Prediction {
class LocalPredictionDispatch;
}

namespace CoreGame::App {

// The tags of the skip buttons on the cards that cover the screen when a
// level is gained or something new comes (the level-up cards, a new
// station, ability or territory, a chapter part completed): a player skips
// each before going on.
std::span<const char* const> CoverCardSkipTags();

class ScriptedPlayer {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;
  using AskingTest = std::function<bool(Task&)>;

  struct Step {
    std::string action;
    std::string requestType;
    uint32_t taskInvId = 0;
    int32_t localCode = 0;
    bool localDone = false;
    int32_t serverCode = 0;
    bool answered = false;
    bool Succeeded() const { return localCode == 200 && answered && serverCode == 200; }
  };

  struct Options {
    AskingTest isAsking;
    // How many customers the player takes on in all; below 0: no limit.
    // Those taken are served to the end.
    int32_t customers = -1;
    // Null: nothing written.
    std::ostream* out = nullptr;
    // Given: the tap road, through this driver (it must outlive the player);
    // null: the model road.
    TapDriver* taps = nullptr;
  };

  // `road` gives the server's answers; it must outlive the player.
  ScriptedPlayer(Prediction::LocalPredictionDispatch& road, Options options);
  ~ScriptedPlayer();
  ScriptedPlayer(const ScriptedPlayer&) = delete;
  ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

  void Update();
  // Options::customers from now on (below 0: no limit).
  void SetCustomerLimit(int32_t customers) { options_.customers = customers; }

  const std::vector<Step>& Steps() const { return steps_; }
  // Customers taken on whose order is done with at least one dish served
  // and accepted (counted at the next Update).
  int32_t ServedOrders() const { return servedOrders_; }
  // Dishes served and accepted.
  int32_t ServedDishes() const { return servedDishes_; }
  // Why a customer could not be served (one line each), in order.
  const std::vector<std::string>& Problems() const { return problems_; }
  // True while a request the player made waits for its local result or
  // for the server's answer.
  bool IsWaiting() const;
  // True when every customer taken on was served to the end (or passed
  // over) and nothing the player started is cooking or waiting.
  bool IsDone() const;
  int32_t CustomersTaken() const { return static_cast<int32_t>(taken_.size()); }
  // Listener records the player holds: its two standing ones and one for
  // each local result or serving outcome still to come.
  size_t ListenerRecords() const { return listeners_.Count(); }

 private:
  Task* PickCustomer();
  // The customer being served while their order is open and not given up,
  // else the next one picked.
  Task* CurrentOrNextCustomer();
  bool TryServeReadyDish();
  void CountServedOrders();
  bool TryWorkOn(Task& task);
  size_t AddStep(std::string action, std::string requestType, uint32_t taskInvId);
  void Follow(size_t step, const std::shared_ptr<Requests::IRequest>& request);
  void SetLocal(size_t step, int32_t code, bool matchLater);
  void Problem(uint32_t taskInvId, const std::string& why);

  // ---- the tap road
  // A request a tap is expected to make, with the step it is written as.
  struct Expected {
    std::string requestType;
    std::string action;
  };
  // The tap under way: the requests it is expected to make, in the order
  // they come, or (none expected) the state it is expected to reach.
  struct TapUnderWay {
    uint32_t taskInvId = 0;
    std::vector<Expected> expects;
    size_t next = 0;
    std::function<bool()> reached;
    int32_t framesLeft = 0;
  };
  void UpdateTaps();
  // A discovered recipe's popup covers the room: its OK first.
  bool TapToConfirmDiscoveredRecipe();
  bool TapToServeReadyDish();
  bool TapToSkipLevelUp();
  bool TapToWorkOn(Task& task);
  // Presses where `point` found its target; false (the task's target out
  // of reach this frame) when it found none.
  bool Press(uint32_t taskInvId, const TapResult& point, TapUnderWay underWay);
  bool TapBubble(Task& task, TapUnderWay underWay);
  void OnRequestAdded(const std::shared_ptr<Requests::IRequest>& request);

  // Listeners that run once (a request's local result, a serving's
  // outcome): one-shot records, so a long session holds only the records
  // of what is still to come.
  template <class F>
  void WhenComplete(Requests::IRequest& request, F then);

  Prediction::LocalPredictionDispatch& road_;
  Options options_;
  std::vector<Step> steps_;
  // Requests whose server answer is still to come, by the step they belong to.
  std::map<const Requests::IRequest*, size_t> awaitingServer_;
  // Start-cooking steps (the token package queues their requests) until
  // their prediction ran: the portion's dishes in cooking before, and now.
  struct PendingStart {
    size_t step;
    uint32_t inCookingBefore;
    std::function<uint32_t()> inCookingNow;
  };
  std::vector<PendingStart> pendingStarts_;
  // Steps that succeeded locally whose request the player holds no handle
  // of: an answer is theirs when its type and task match, oldest first.
  std::vector<size_t> matchable_;
  int32_t servingsInFlight_ = 0;
  std::shared_ptr<Requests::IRequest> lastRequest_;
  std::set<uint32_t> servingItems_;
  std::set<uint32_t> givenUp_;
  std::set<uint32_t> taken_;
  // Customers taken on and not yet counted, and the dishes each was served.
  std::map<uint32_t, CoreGame::WeakRef<Task>> servingTo_;
  std::map<uint32_t, int32_t> dishesServedTo_;
  // Refused acceptances: the server time (s) before which they are not asked again.
  std::map<uint32_t, uint32_t> askAgainAt_;
  CoreGame::WeakRef<Task> current_;
  std::vector<std::string> problems_;
  int32_t servedOrders_ = 0;
  int32_t servedDishes_ = 0;
  CoreGame::WeakCallbacksStorage listeners_;
  // The tap road's state.
  bool fingerDown_ = false;
  glm::vec2 finger_{0.0f};
  std::unique_ptr<TapUnderWay> underWay_;
  uint32_t blockedTask_ = 0;
  int32_t blockedFrames_ = 0;
  std::string blockedWhy_;
};

}  // namespace CoreGame::App
