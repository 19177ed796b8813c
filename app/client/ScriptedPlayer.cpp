/*
 * Plays the restaurant without a human: picks a visitor's task, accepts it, collects ingredients,
 * starts the cooking and serves finished dishes. Without a tap driver it calls the model and sends
 * requests directly; with one it presses points on the screen and recognises the requests the UI
 * then makes. Both ways record steps, which get a local result first and the server's answer
 * later. An Update makes at most one decision, and only when the request queue is empty and the
 * last request complete, so each decision sees the effects of the one before.
 */
#include "app/client/ScriptedPlayer.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "config_game/config_env_objects.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/events/WeakDelegate.h"
#include "core/events/WeakRef.h"
#include "core/timing/TimeData.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/inventory/BM_InvCookingItem.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "model/state/environment/BM_Environments.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskContainers.h"
#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TaskGroupCollection.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "model/tasks/BM_TasksProgress.h"
#include "requests/Request.h"
#include "requests/Requester.h"
#include "requests/prediction/LocalPredictionDispatch.h"
#include "shell/config/GameConfigsAccessor.h"
#include "view/ui/cooking/UI_HandWidget.h"
#include "view/ui/cooking/UI_OpenRecipeWidget.h"
#include "view/ui/cooking/UI_OrderScreeen.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/hud/UI_InteractionElement.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/widgets/UI_ChaptersPartCompletedWidget.h"
#include "view/ui/widgets/UI_LvlUpWidgets.h"
#include "view/ui/widgets/UI_NewAbilityWidget.h"
#include "view/ui/widgets/UI_NewEnvProdWidget.h"
#include "view/ui/widgets/UI_NewTerritoryWidget.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/ui/IUI_HandWidget.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame::App {
namespace {

using GameModels::BM_EnvObject_Prod;
using GameModels::BM_InvTokenPackage;
using GameModels::BM_Recipe;
using GameModels::BM_SubTask_Order;
using GameModels::BM_SubTask_OrderPortion;

// Without a requester nothing can be pending, so that counts as empty.
bool QueueIsEmpty() {
  const Requests::Requester* requester = Requests::Requester::Instance();
  return requester == nullptr || requester->IsEmpty();
}

// Null while the model is not up. Update returns early in that case, which is why the methods it
// calls dereference the result unchecked.
BM_InvTokenPackage* Hand() {
  if (GameModels::GameModelsRoot::Instance() == nullptr)
    return nullptr;
  return GameModels::GameModelsRoot::BmInventory().TokenPackage().Value().get();
}

// The first order of the task that still has a dish to make.
BM_SubTask_Order* OpenOrder(ScriptedPlayer::Task& task) {
  for (BM_SubTask_Order* order : task.TryFindSubTasks<BM_SubTask_Order>(true)) {
    if (order->TryFindAnyNotCompletelyCookedPortion() != nullptr)
      return order;
  }
  return nullptr;
}

// Points at the config's own string, not a copy. Null when the object's type is unknown or has no
// production part.
const std::string* StoredToken(const BM_EnvObject_Prod& prod) {
  const config_game::EnvObjType* type =
      CoreGameImpl::GameConfigsAccessor::Instance()->EnvObjects().TryFind(
          const_cast<BM_EnvObject_Prod&>(prod).EnvObjTypeId().Value());
  return type != nullptr && type->has_prod() ? &type->prod().storedtokentypeid() : nullptr;
}

// The first placed appliance, by inventory id, that stores `token`.
BM_EnvObject_Prod* Storing(const std::string& token) {
  GameModels::BM_Root& root = GameModels::GameModelsRoot::BaseRoot();
  for (const auto& [id, object] : root.EnvironmentsModel().ObjectsAll().Elements()) {
    auto* prod = dynamic_cast<BM_EnvObject_Prod*>(object.get());
    const std::string* stored = prod != nullptr ? StoredToken(*prod) : nullptr;
    if (stored != nullptr && *stored == token)
      return prod;
  }
  return nullptr;
}

// A token that no appliance stores counts as not cooking. It therefore stays among the early
// ingredients, and the caller soon finds that nothing stores it and passes the task over.
bool CooksAt(const std::string& token) {
  const BM_EnvObject_Prod* prod = Storing(token);
  return prod != nullptr && const_cast<BM_EnvObject_Prod*>(prod)->MaxCookingCount().Value() != 0;
}

// The recipe's ingredients the hand lacks (sorted, repeats kept), those
// that start the cooking last: operations and what a cooking appliance
// stores. `handFits` is false when the hand holds one the recipe does not use.
std::vector<std::string> Missing(const BM_Recipe& recipe,
                                 const std::vector<std::string>& hand,
                                 bool& handFits) {
  std::vector<std::string> missing;
  // A copy that is used up match by match, so repeats are counted: a recipe of a, a, b with a in
  // the hand lacks a, b. With a, c in the hand, c is left over and handFits becomes false.
  std::vector<std::string> held = hand;
  for (const std::string& ingredient : recipe.SortedIngridients()) {
    const auto it = std::find(held.begin(), held.end(), ingredient);
    if (it != held.end())
      held.erase(it);
    else
      missing.push_back(ingredient);
  }
  handFits = held.empty();
  // Using a cooking appliance starts the dish with what the hand holds, so everything else must be
  // taken first. If b is the cooked one, a missing list of a, b, c becomes a, c, b; the stable
  // partition keeps the sorted order within both halves.
  std::stable_partition(missing.begin(), missing.end(), [](const std::string& token) {
    return !BM_Recipe::IsOperationIngridient(token) && !CooksAt(token);
  });
  return missing;
}

std::string TaskLabel(const ScriptedPlayer::Task& task) {
  return "task " + std::to_string(task.TaskInvId());
}

// The task a game request addresses (0: none).
uint32_t AddressedTask(const google::protobuf::Message& message) {
  // These two kinds are the ones matched to a step by type and task instead of by the request
  // object.
  if (const auto* start = dynamic_cast<const tavrel::StartCookingRequest*>(&message))
    return start->base().taskinvid();
  if (const auto* complete = dynamic_cast<const tavrel::CompleteSubTaskRequest*>(&message))
    return complete->base().taskinvid();
  return 0;
}

// A minute of frames: how long a tap's target may stay out of reach.
constexpr int32_t cBlockedFramesToPassOver = 60 * 60;
// How long a tap may take to make its first request, or its screen.
constexpr int32_t cFramesForARequest = 60;
constexpr int32_t cFramesForAScreen = 180;

UI_HandWidget* ShownHand() {
  return dynamic_cast<UI_HandWidget*>(IUI_HandWidget::FromUiManager());
}

// The order screen's content while it is the current screen.
UI_OrderScreeen* OpenOrderScreen() {
  // Checked before Instance is used, so the question can be asked while no UI exists.
  if (!UI_Manager::IsAlive())
    return nullptr;
  UI_ScreensControllerBase* screens = UI_Manager::Instance().ScreensController();
  if (screens == nullptr || screens->CurrentScreen() != eScreenType::OrderScreen)
    return nullptr;
  UI_Screen* screen = UI_Manager::Instance().CurrentScreenPtr();
  return screen != nullptr ? screen->GetSceneObject().GetComponentInChildren<UI_OrderScreeen>()
                           : nullptr;
}

bool OrderScreenShows(const ScriptedPlayer::Task& task) {
  // Compares task identity: a screen open for another customer does not count.
  const UI_OrderScreeen* screen = OpenOrderScreen();
  return screen != nullptr && screen->MountedTask() == &task;
}

std::string BubbleTag(const ScriptedPlayer::Task& task) {
  // The tag ends with the owner's instance id, so the tap lands on this customer's bubble.
  return std::string(UI_InteractionElement::cInteractionHudTag) +
         task.TaskDetails().OwnerInstanceId();
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(Prediction::LocalPredictionDispatch& road, Options options)
    : road_(road), options_(std::move(options)) {
  road_.ServerProcessedRequestEvent().AddListener(
      listeners_, [this](Requests::IRequest& request, const pdata::PDataGameBase&) {
        auto* made = dynamic_cast<Requests::Request*>(&request);
        size_t step = steps_.size();
        // Requests the player holds are matched by object. Removing the entry is what lets
        // IsWaiting become false.
        if (const auto it = awaitingServer_.find(&request); it != awaitingServer_.end()) {
          step = it->second;
          awaitingServer_.erase(it);
        } else {
          // One request at a time reaches the server, so the oldest match
          // is the one answered.
          const std::string type = request.RequestData().GetDescriptor()->name();
          const uint32_t task = AddressedTask(request.RequestData());
          const auto match = std::find_if(matchable_.begin(), matchable_.end(), [&](size_t index) {
            return steps_[index].requestType == type && steps_[index].taskInvId == task;
          });
          // No step of the player's fits, so the request was made by something else and is
          // ignored.
          if (match == matchable_.end())
            return;
          step = *match;
          matchable_.erase(match);
        }
        steps_[step].answered = true;
        steps_[step].serverCode = made != nullptr ? made->ResCode() : 0;
      });
  // With taps the UI creates the requests, so they have to be observed as they enter the queue.
  // Without taps the player mostly holds the request it made.
  if (options_.taps != nullptr && Requests::Requester::Instance() != nullptr)
    Requests::Requester::Instance()->AddedEvent().AddListener(
        listeners_,
        [this](const std::shared_ptr<Requests::IRequest>& request) { OnRequestAdded(request); });
}

ScriptedPlayer::~ScriptedPlayer() {
  // The listeners capture this object, so they are dropped before its members are destroyed.
  listeners_.Dispose();
}

template <class F>
void ScriptedPlayer::WhenComplete(Requests::IRequest& request, F then) {
  request.CompleteEvent().AddOnceListener(listeners_, std::move(then));
}

bool ScriptedPlayer::IsWaiting() const {
  // Covers both halves of a request's life, the local result and the server's answer, as well as
  // cooking starts not yet judged and servings whose callback has not come.
  return (lastRequest_ != nullptr && !lastRequest_->IsComplete()) || !awaitingServer_.empty() ||
         !matchable_.empty() || !pendingStarts_.empty() || servingsInFlight_ > 0;
}

// Returns an index because callbacks keep it across frames while steps_ grows and may move its
// elements.
size_t ScriptedPlayer::AddStep(std::string action, std::string requestType, uint32_t taskInvId) {
  Step step;
  step.action = std::move(action);
  step.requestType = std::move(requestType);
  step.taskInvId = taskInvId;
  steps_.push_back(std::move(step));
  return steps_.size() - 1;
}

void ScriptedPlayer::SetLocal(size_t step, int32_t code, bool matchLater) {
  steps_[step].localDone = true;
  steps_[step].localCode = code;
  // For steps whose request was made inside the model, so there is no object to register with
  // awaitingServer_. They wait to be matched by type and task, and only after a local 200, as a
  // refused one gets no server answer.
  if (matchLater && code == 200)
    matchable_.push_back(step);
  if (options_.out != nullptr)
    *options_.out << "player: " << steps_[step].action << " (" << steps_[step].requestType
                  << "): local " << code << "\n";
}

// The task is never picked again, and leaving servingTo_ keeps IsDone from waiting for it. It
// stays in taken_, so a customer passed over still uses up one place of the customers limit.
void ScriptedPlayer::Problem(uint32_t taskInvId, const std::string& why) {
  givenUp_.insert(taskInvId);
  servingTo_.erase(taskInvId);
  problems_.push_back("task " + std::to_string(taskInvId) + ": " + why);
  if (options_.out != nullptr)
    *options_.out << "player: task " << taskInvId << " passed over: " << why << "\n";
}

void ScriptedPlayer::Follow(size_t step, const std::shared_ptr<Requests::IRequest>& request) {
  lastRequest_ = request;
  // On local success the entry stays until the server answers; on local failure the callback below
  // removes it, or IsWaiting would hold for good.
  awaitingServer_[request.get()] = step;
  WhenComplete(*request, [this, step](Requests::IRequest& done) {
    auto* made = dynamic_cast<Requests::Request*>(&done);
    // A request refused locally is never sent.
    if (!done.IsSuccess())
      awaitingServer_.erase(&done);
    SetLocal(step, made != nullptr ? made->ResCode() : 0, false);
  });
}

void ScriptedPlayer::Update() {
  if (GameModels::GameModelsRoot::Instance() == nullptr || Hand() == nullptr)
    return;
  if (options_.taps != nullptr) {
    UpdateTaps();
    return;
  }
  if (!QueueIsEmpty() || (lastRequest_ != nullptr && !lastRequest_->IsComplete()))
    return;
  // Starts made inside the token package: predicted by now.
  std::vector<PendingStart> starts;
  // These were queued when an appliance use completed. They are judged here, after the queue has
  // drained: a portion's cooking value that went from 0 to 1 gives 200, an unchanged one gives
  // 400.
  starts.swap(pendingStarts_);
  for (const PendingStart& start : starts)
    SetLocal(start.step, start.inCookingNow() > start.inCookingBefore ? 200 : 400, true);

  CountServedOrders();
  // A finished dish goes before new work, and serving it uses up this Update.
  if (TryServeReadyDish())
    return;
  Task* task = CurrentOrNextCustomer();
  if (task != nullptr)
    TryWorkOn(*task);
}

// Stays with one customer until the task completes, has nothing left to make, is given up or is
// gone. Dishes still cooking do not hold the player here: TryServeReadyDish or its tap counterpart
// picks them up later, so the next customer can be started meanwhile.
ScriptedPlayer::Task* ScriptedPlayer::CurrentOrNextCustomer() {
  Task* task = current_.Target();
  if (task == nullptr || task->IsCompletedNow() || OpenOrder(*task) == nullptr ||
      givenUp_.count(task->TaskInvId()) != 0) {
    task = PickCustomer();
    current_ = task;
  }
  return task;
}

void ScriptedPlayer::CountServedOrders() {
  BM_InvTokenPackage& hand = *Hand();
  for (auto it = servingTo_.begin(); it != servingTo_.end();) {
    const uint32_t invId = it->first;
    Task* task = it->second.Target();
    bool cooking = false;
    // A dish of this task still in the hand keeps the entry open even when no portion is left to
    // make.
    for (const auto& [id, item] : hand.CookingItems().Elements())
      cooking = cooking || (item->Task() && item->Task()->TaskInvId() == invId);
    // A visitor's task that completed may be gone from the model already.
    const bool finished = task == nullptr || task->IsCompletedNow() || OpenOrder(*task) == nullptr;
    // A serving in flight for any task delays the count, since its callback is what raises
    // dishesServedTo_.
    if (finished && !cooking && servingsInFlight_ == 0) {
      // A task that ended without a successful serving is dropped without being counted.
      if (dishesServedTo_[invId] > 0)
        ++servedOrders_;
      it = servingTo_.erase(it);
    } else {
      ++it;
    }
  }
}

// Means that nothing is open, not that something was achieved: it is also true before the first
// customer is taken.
bool ScriptedPlayer::IsDone() const {
  if (IsWaiting())
    return false;
  if (BM_InvTokenPackage* hand = Hand();
      hand != nullptr && !hand->CookingItems().Elements().empty())
    return false;
  return servingTo_.empty();
}

ScriptedPlayer::Task* ScriptedPlayer::PickCustomer() {
  GameModels::BM_Root& root = GameModels::GameModelsRoot::BaseRoot();
  const uint32_t now = CoreGame::TimeData::ServerUnixTimeNow();
  for (const auto& [groupId, group] :
       root.TaskContainers().VisitorsCollection().TaskGroups().Elements()) {
    for (const auto& [entryId, entry] : group->TaskEntries().Elements()) {
      for (const auto& [invId, task] : entry->TasksProgress().Tasks().Elements()) {
        if (task->IsCompletedNow() || givenUp_.count(invId) != 0 || OpenOrder(*task) == nullptr)
          continue;
        // Set after a refused accept; until that time the task is skipped and other customers get
        // their turn.
        if (const auto again = askAgainAt_.find(invId);
            again != askAgainAt_.end() && now < again->second)
          continue;
        const bool taken = taken_.count(invId) != 0;
        // A negative limit means no limit. With a limit of 2 and two ids in taken_, a third
        // customer is skipped while those two can still be returned.
        if (!taken && options_.customers >= 0 &&
            static_cast<int32_t>(taken_.size()) >= options_.customers)
          continue;
        // Asked for new customers alone; one already taken is continued whether or not it still
        // asks.
        if (!taken && options_.isAsking && !options_.isAsking(*task))
          continue;
        // The insert succeeds on the first pick only, so picking a customer again does not reopen
        // an entry that CountServedOrders has closed.
        if (taken_.insert(invId).second)
          servingTo_[invId] = CoreGame::WeakRef<Task>(task.get());
        return task.get();
      }
    }
  }
  return nullptr;
}

bool ScriptedPlayer::TryServeReadyDish() {
  BM_InvTokenPackage& hand = *Hand();
  // Forgets ids whose dish has left the hand. While the dish is there its id stays, so the loop
  // below offers it once and not again on each Update.
  for (auto it = servingItems_.begin(); it != servingItems_.end();) {
    if (hand.CookingItems().Elements().count(*it) == 0)
      it = servingItems_.erase(it);
    else
      ++it;
  }
  for (const auto& [id, item] : hand.CookingItems().Elements()) {
    if (servingItems_.count(id) != 0 || !item->FinishTime().IsTimeCome())
      continue;
    const std::shared_ptr<BM_SubTask_Order>& order = item->SubTaskOrder();
    const std::shared_ptr<BM_SubTask_OrderPortion>& portion = item->OrderPortion();
    if (!order || !portion || portion->RecipeModel() == nullptr)
      continue;
    servingItems_.insert(id);
    const uint32_t taskInvId = item->Task() ? item->Task()->TaskInvId() : 0;
    const size_t step =
        AddStep("serve " + portion->EntryTypeId() + " to task " + std::to_string(taskInvId),
                "CompleteSubTaskRequest", taskInvId);
    const uint32_t recipe = portion->RecipeModel()->RecipeTypeId();
    // Raised before the call, so the count is right even if the callback runs inside TrySatisfy.
    ++servingsInFlight_;
    order->TrySatisfy(*portion, recipe,
                      listeners_.CreateOnceDelegate<bool>([this, step, taskInvId](bool ok) {
                        --servingsInFlight_;
                        SetLocal(step, ok ? 200 : 400, true);
                        if (ok) {
                          ++servedDishes_;
                          ++dishesServedTo_[taskInvId];
                        }
                      }));
    // The next decision waits for the serving's request when it went at
    // once (else it waits behind the order's pending one).
    if (const auto& request = order->CompleteRequest())
      lastRequest_ = request;
    return true;
  }
  return false;
}

// Takes the first step that applies: accept the task, clear an unusable hand, or take the next
// ingredient. A dish with three missing ingredients thus needs at least three Updates, each
// working from the hand's current content. False means no request was made this time.
bool ScriptedPlayer::TryWorkOn(Task& task) {
  if (!task.IsAcceptedNow()) {
    const size_t step = AddStep("accept " + TaskLabel(task), "AcceptTaskRequest", task.TaskInvId());
    auto request = task.GetOperationData_AcceptTask().CreateRequest();
    if (request == nullptr) {
      Problem(task.TaskInvId(), "the accept operation made no request");
      return false;
    }
    Follow(step, request);
    const uint32_t invId = task.TaskInvId();
    WhenComplete(*request, [this, invId](Requests::IRequest& done) {
      if (done.IsSuccess())
        return;
      // The time is in seconds, so the customer is left alone for 10 seconds. Resetting current_
      // makes the next Update pick afresh.
      askAgainAt_[invId] = CoreGame::TimeData::ServerUnixTimeNow() + 10;
      current_.Reset();
    });
    return true;
  }
  BM_SubTask_Order* order = OpenOrder(task);
  BM_SubTask_OrderPortion* portion =
      order != nullptr ? order->TryFindAnyNotCompletelyCookedPortion() : nullptr;
  if (portion == nullptr || portion->RecipeModel() == nullptr) {
    if (portion != nullptr)
      Problem(task.TaskInvId(), "the dish " + portion->EntryTypeId() + " has no recipe");
    return false;
  }
  // A cook's hand on screen keeps only what the order in it uses and empties
  // itself otherwise, so the order goes into it first, as the order
  // screen's accept does.
  if (IUI_HandWidget* shown = IUI_HandWidget::FromUiManager(); shown != nullptr) {
    const GameModels::BM_Recipe* fixed = shown->FixedRecipe();
    // Skipped when the hand already follows this recipe, so ingredients taken on earlier Updates
    // are not disturbed.
    if (fixed == nullptr || fixed->RecipeTypeId() != portion->RecipeModel()->RecipeTypeId())
      shown->SetOrderToHand(*order, *portion, task);
  }
  BM_InvTokenPackage& hand = *Hand();
  bool handFits = true;
  const std::vector<std::string> missing =
      Missing(*portion->RecipeModel(), hand.SortedPreparedTokens(), handFits);
  if (!handFits || missing.empty()) {
    // Something the dish does not use, or a whole dish that never started.
    const size_t step = AddStep("empty the hand", "RemoveItemFromHandRequest", task.TaskInvId());
    auto request = hand.ClearItemsInHand();
    if (request == nullptr) {
      // The step was added just above and nothing has stored its index yet, so removing the last
      // element is enough.
      steps_.pop_back();
      return false;
    }
    Follow(step, request);
    return true;
  }
  // Missing puts plain ingredients first, so a cooking appliance is reached when nothing else is
  // lacking before it.
  const std::string& token = missing.front();
  BM_EnvObject_Prod* prod = Storing(token);
  if (prod == nullptr) {
    Problem(task.TaskInvId(), "no placed appliance stores " + token);
    return false;
  }
  // As the hand widget: a busy appliance or one that refills is waited for.
  if (prod->FreeCookingSlotIdx() < 0 || prod->ProductionTime().Running())
    return false;
  tavrel::UseEnvObjRequest use;
  use.set_envobjinvid(prod->EnvObjInvId());
  const size_t step =
      AddStep("take " + token + " for " + TaskLabel(task), "UseEnvObjRequest", task.TaskInvId());
  auto request = Requests::Requester::Instance()->Add(std::move(use));
  Follow(step, request);
  // The appliance cooks what the hand holds once the use succeeded.
  if (prod->MaxCookingCount().Value() == 0)
    return true;
  // The request completes later, when the task, order, portion or appliance may be gone. Weak
  // references let the callback notice that and do nothing.
  CoreGame::WeakRef<Task> weakTask(&task);
  CoreGame::WeakRef<BM_SubTask_Order> weakOrder(order);
  CoreGame::WeakRef<BM_SubTask_OrderPortion> weakPortion(portion);
  CoreGame::WeakRef<BM_EnvObject_Prod> weakProd(prod);
  WhenComplete(*request, [this, weakTask, weakOrder, weakPortion,
                          weakProd](Requests::IRequest& done) {
    Task* t = weakTask.Target();
    BM_SubTask_Order* o = weakOrder.Target();
    BM_SubTask_OrderPortion* p = weakPortion.Target();
    BM_EnvObject_Prod* at = weakProd.Target();
    if (!done.IsSuccess() || t == nullptr || o == nullptr || p == nullptr || at == nullptr)
      return;
    const size_t start = AddStep("cook " + p->EntryTypeId() + " for " + TaskLabel(*t),
                                 "StartCookingRequest", t->TaskInvId());
    // The cooking value is read before StartCooking, so that Update can compare it with the later
    // one. The start has no request object to follow here, and this comparison supplies its local
    // result.
    pendingStarts_.push_back(PendingStart{start, p->InCookingValueNow(), [weakPortion] {
                                            const auto* now = weakPortion.Target();
                                            return now != nullptr ? now->InCookingValueNow() : 0u;
                                          }});
    Hand()->StartCooking(*t, *o, *p, at);
  });
  return true;
}

// ---- the tap road

void ScriptedPlayer::OnRequestAdded(const std::shared_ptr<Requests::IRequest>& request) {
  // Requests are claimed only while a tap still expects some; others pass through unrecorded.
  if (underWay_ == nullptr || underWay_->next >= underWay_->expects.size())
    return;
  TapUnderWay& tap = *underWay_;
  const Expected& expected = tap.expects[tap.next];
  // Expected requests are matched in order. One of another type is skipped and does not end the
  // wait.
  if (request->RequestData().GetDescriptor()->name() != expected.requestType)
    return;
  ++tap.next;
  // Copied, because the completion callback may run after underWay_ has been replaced or reset.
  const uint32_t taskInvId = tap.taskInvId;
  const size_t step = AddStep(expected.action, expected.requestType, taskInvId);
  Follow(step, request);
  const bool serving = expected.requestType == "CompleteSubTaskRequest";
  const bool accepting = expected.requestType == "AcceptTaskRequest";
  // Counted from the moment the request is queued until it completes, which keeps
  // CountServedOrders from closing the order in between.
  if (serving)
    ++servingsInFlight_;
  WhenComplete(*request, [this, serving, accepting, taskInvId](Requests::IRequest& done) {
    if (serving) {
      --servingsInFlight_;
      if (done.IsSuccess()) {
        ++servedDishes_;
        ++dishesServedTo_[taskInvId];
      }
    }
    if (done.IsSuccess())
      return;
    // What the tap was to make next will not come.
    underWay_.reset();
    if (accepting) {
      askAgainAt_[taskInvId] = CoreGame::TimeData::ServerUnixTimeNow() + 10;
      current_.Reset();
    }
  });
}

// Sends the finger down only; the next UpdateTaps lifts it. If the point is out of reach nothing
// is pushed, and the caller's decision is simply made again on a later Update.
bool ScriptedPlayer::Press(uint32_t taskInvId, const TapResult& point, TapUnderWay underWay) {
  if (!point) {
    // Out of reach for now (a screen still moving, a customer walking in).
    if (blockedTask_ != taskInvId) {
      blockedTask_ = taskInvId;
      blockedFrames_ = 0;
    }
    blockedWhy_ = point.error;
    return false;
  }
  blockedTask_ = 0;
  blockedFrames_ = 0;
  options_.taps->Push(Engine::PointerEvent::Kind::Down, point.at);
  finger_ = point.at;
  fingerDown_ = true;
  underWay.taskInvId = taskInvId;
  // A tap without expected requests is judged by a change on the screen and gets the longer wait,
  // 180 frames instead of 60.
  underWay.framesLeft = underWay.expects.empty() ? cFramesForAScreen : cFramesForARequest;
  underWay_ = std::make_unique<TapUnderWay>(std::move(underWay));
  return true;
}

bool ScriptedPlayer::TapBubble(Task& task, TapUnderWay underWay) {
  return Press(task.TaskInvId(), options_.taps->PointOfTag(BubbleTag(task)), std::move(underWay));
}

// The array is static, so the returned span stays valid after the call.
std::span<const char* const> CoverCardSkipTags() {
  static constexpr const char* kTags[] = {
      UI_LvlUpContentBase::cSkipBtnTag, UI_NewEnvProdWidget::cSkipBtnTag,
      UI_NewAbilityWidget::cSkipBtnTag, UI_NewTerritoryWidget::cSkipBtnTag,
      UI_ChaptersPartCompletedWidget::cSkipBtnTag};
  return kTags;
}

bool ScriptedPlayer::TapToSkipLevelUp() {
  // A level-up card (or another that covers the screen) first: a player
  // skips it.
  TapResult skip;
  // The first tag found wins and the others are not looked up.
  for (const char* tag : CoverCardSkipTags())
    if (!skip)
      skip = options_.taps->PointOfTag(tag);
  if (!skip)
    return false;
  // No TapUnderWay is recorded: if a card is still there after the finger lifts, the next decision
  // presses it again.
  options_.taps->Push(Engine::PointerEvent::Kind::Down, skip.at);
  finger_ = skip.at;
  fingerDown_ = true;
  if (options_.out != nullptr)
    *options_.out << "player: level-up: skipped\n";
  return true;
}

// Runs as a sequence of gates: lift the finger, wait for requests, judge the last tap, pass over a
// task blocked too long, and only then decide on a new tap. Popups and cards come before serving,
// and serving before new work.
void ScriptedPlayer::UpdateTaps() {
  // The second half of the last decision.
  if (fingerDown_) {
    options_.taps->Push(Engine::PointerEvent::Kind::Up, finger_);
    fingerDown_ = false;
    return;
  }
  // Frames spent here do not count against the tap, as framesLeft is lowered further down.
  if (!QueueIsEmpty() || (lastRequest_ != nullptr && !lastRequest_->IsComplete()))
    return;
  if (underWay_ != nullptr) {
    TapUnderWay& tap = *underWay_;
    // A tap with expected requests is finished when all were queued; one without is finished when
    // its own condition holds.
    const bool reached =
        tap.expects.empty() ? tap.reached && tap.reached() : tap.next >= tap.expects.size();
    // Starting from 60, the first 59 checks without success return here and the 60th falls
    // through.
    if (!reached && --tap.framesLeft > 0)
      return;
    // Nothing at all came of the tap, so the task is passed over. If a first request came but a
    // later one did not, the tap is merely dropped and the next decision starts from the current
    // hand.
    if (!reached && tap.next == 0) {
      const uint32_t taskInvId = tap.taskInvId;
      const std::string what = tap.expects.empty()
                                   ? std::string("the tap changed nothing on the screen")
                                   : "the tap made no " + tap.expects.front().requestType;
      underWay_.reset();
      Problem(taskInvId, what);
      return;
    }
    underWay_.reset();
  }
  // Press sets and clears blockedTask_. The count rises only on Updates that get this far, so time
  // spent waiting for requests is not included.
  if (blockedTask_ != 0 && ++blockedFrames_ > cBlockedFramesToPassOver) {
    const uint32_t taskInvId = blockedTask_;
    blockedTask_ = 0;
    blockedFrames_ = 0;
    Problem(taskInvId, "out of reach: " + blockedWhy_);
    return;
  }

  CountServedOrders();
  if (TapToConfirmDiscoveredRecipe())
    return;
  if (TapToSkipLevelUp() || TapToServeReadyDish())
    return;
  Task* task = CurrentOrNextCustomer();
  if (task != nullptr)
    TapToWorkOn(*task);
}

bool ScriptedPlayer::TapToConfirmDiscoveredRecipe() {
  CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
  auto* frame = dynamic_cast<CoreGame::UI_OpenRecipeWidget_Frame*>(
      ui != nullptr ? ui->GetWidgetFrame(CoreGame::eWidgetType::OpenRecipe) : nullptr);
  CoreGame::UI_OpenRecipeWidget* popup = frame != nullptr ? frame->Content().Value() : nullptr;
  // The button is needed as well as a visible frame, since its scene object is what gets pressed.
  if (popup == nullptr || !frame->IsShowing().Value() || popup->okButton.Get() == nullptr)
    return false;
  TapUnderWay underWay;
  CoreGame::WeakRef<CoreGame::UI_OpenRecipeWidget_Frame> shown(frame);
  underWay.reached = [shown] {
    CoreGame::UI_OpenRecipeWidget_Frame* target = shown.Target();
    // A frame that no longer exists counts as closed.
    return target == nullptr || !target->IsShowing().Value();
  };
  // Still moving in: nothing else is in reach either, so wait for it.
  Press(0, options_.taps->PointOfUi(popup->okButton.Get()->GetSceneObject()), std::move(underWay));
  // True even when the press found no point, which stops the caller from tapping anything else
  // while the popup is up.
  return true;
}

bool ScriptedPlayer::TapToServeReadyDish() {
  BM_InvTokenPackage& hand = *Hand();
  for (const auto& [id, item] : hand.CookingItems().Elements()) {
    if (!item->FinishTime().IsTimeCome() || !item->Task())
      continue;
    Task& task = *item->Task();
    // The bubble serves the task's first cooked dish.
    GameModels::BM_InvCookingItem* cooked = task.TryFindAnyCookedItem();
    // The label follows the dish the bubble will serve, which may differ from the finished item
    // that led here.
    const std::shared_ptr<BM_SubTask_OrderPortion>& portion =
        cooked != nullptr ? cooked->OrderPortion() : item->OrderPortion();
    if (!portion || portion->RecipeModel() == nullptr)
      continue;
    TapUnderWay tap;
    tap.expects.push_back(
        {"CompleteSubTaskRequest",
         "serve " + portion->EntryTypeId() + " to task " + std::to_string(task.TaskInvId())});
    // If this customer's bubble is out of reach, the loop goes on to the next finished dish.
    if (TapBubble(task, std::move(tap)))
      return true;
  }
  return false;
}

// Each call makes at most one press towards the dish. For a new customer the presses are the
// bubble, which opens the order screen, then its accept button, then one appliance per missing
// ingredient. False means that nothing was pressed.
bool ScriptedPlayer::TapToWorkOn(Task& task) {
  TapDriver& taps = *options_.taps;
  // An order screen of another customer is closed first.
  if (UI_OrderScreeen* screen = OpenOrderScreen();
      screen != nullptr && screen->MountedTask() != &task) {
    UI_Button* close = screen->closeBtn.Get();
    if (close == nullptr) {
      Problem(task.TaskInvId(), "the order screen has no close button");
      return false;
    }
    TapUnderWay tap;
    tap.reached = [] { return OpenOrderScreen() == nullptr; };
    return Press(task.TaskInvId(), taps.PointOfUi(close->GetSceneObject()), std::move(tap));
  }
  BM_SubTask_Order* order = OpenOrder(task);
  BM_SubTask_OrderPortion* portion =
      order != nullptr ? order->TryFindAnyNotCompletelyCookedPortion() : nullptr;
  if (portion == nullptr || portion->RecipeModel() == nullptr) {
    if (portion != nullptr)
      Problem(task.TaskInvId(), "the dish " + portion->EntryTypeId() + " has no recipe");
    return false;
  }
  UI_HandWidget* shown = ShownHand();
  if (shown == nullptr) {
    Problem(task.TaskInvId(), "no cook's hand is on the screen");
    return false;
  }
  // The hand must be showing and hold this very task; otherwise the order still has to be put
  // there through the order screen.
  const bool inHand = shown->IsWidgetActive() && shown->TaskIsEquals(&task);
  if (!inHand) {
    // The order screen's accept button accepts and puts the order into the
    // hand; once accepted, the same tag is on its serve button.
    if (OrderScreenShows(task)) {
      TapUnderWay tap;
      // An accept is recognised by its request. For a task already accepted no request is
      // expected, so the tap is judged by the hand showing the task.
      if (!task.IsAcceptedNow())
        tap.expects.push_back({"AcceptTaskRequest", "accept " + TaskLabel(task)});
      else
        tap.reached = [weak = CoreGame::WeakRef<Task>(&task)] {
          const UI_HandWidget* hand = ShownHand();
          return hand != nullptr && hand->TaskIsEquals(weak.Target());
        };
      return Press(task.TaskInvId(), taps.PointOfTag(UI_OrderScreeen::cAcceptBtnTag),
                   std::move(tap));
    }
    TapUnderWay tap;
    tap.reached = [weak = CoreGame::WeakRef<Task>(&task)] {
      // The task may be gone before the screen opens, hence the weak reference; the tap then
      // counts as not reached.
      const Task* t = weak.Target();
      return t != nullptr && OrderScreenShows(*t);
    };
    return TapBubble(task, std::move(tap));
  }

  // The hand follows one portion at a time: the dish it shows is the one
  // its taps make.
  if (BM_SubTask_OrderPortion* held = shown->CurrentOrderPortion();
      held != nullptr && held->RecipeModel() != nullptr)
    portion = held;
  BM_InvTokenPackage& hand = *Hand();
  bool handFits = true;
  const std::vector<std::string> missing =
      Missing(*portion->RecipeModel(), hand.SortedPreparedTokens(), handFits);
  if (!handFits || missing.empty()) {
    // The request expected from this button is the one that empties the hand, as ClearItemsInHand
    // does without taps.
    UI_Button* close = shown->closeButton.Get();
    if (close == nullptr) {
      Problem(task.TaskInvId(), "the cook's hand has no close button");
      return false;
    }
    TapUnderWay tap;
    tap.expects.push_back({"RemoveItemFromHandRequest", "empty the hand"});
    return Press(task.TaskInvId(), taps.PointOfUi(close->GetSceneObject()), std::move(tap));
  }
  const std::string& token = missing.front();
  BM_EnvObject_Prod* prod = Storing(token);
  if (prod == nullptr) {
    Problem(task.TaskInvId(), "no placed appliance stores " + token);
    return false;
  }
  // As the hand widget: a busy appliance or one that refills is waited for.
  if (prod->FreeCookingSlotIdx() < 0 || prod->ProductionTime().Running())
    return false;
  const auto& views = V_EnvManager::Instance().EnvObjects().Elements();
  // The model's appliance has no place on the screen; its view, found by inventory id, has.
  // Without a view there is nothing to press.
  const auto view = views.find(prod->EnvObjInvId());
  if (view == views.end() || view->second == nullptr) {
    Problem(task.TaskInvId(), "the appliance storing " + token + " is not on the level");
    return false;
  }
  TapUnderWay tap;
  tap.expects.push_back({"UseEnvObjRequest", "take " + token + " for " + TaskLabel(task)});
  // One tap on a cooking appliance leads to two requests, the use and then the start of cooking,
  // so it is finished when next reaches 2. For other appliances the use alone finishes it.
  if (prod->MaxCookingCount().Value() != 0)
    tap.expects.push_back(
        {"StartCookingRequest", "cook " + portion->EntryTypeId() + " for " + TaskLabel(task)});
  return Press(task.TaskInvId(), taps.PointOfWorldObject(view->second->GetSceneObject()),
               std::move(tap));
}

}  // namespace CoreGame::App
