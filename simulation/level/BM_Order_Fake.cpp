/*
 * Builds and tracks an order made of portions, one for each recipe of a randomly selected order
 * type. Serving enters through the order's TrySatisfy, which finds an open portion, adds the
 * progress and then recomputes the satisfied flag. Skip enters through the portion and goes back
 * to the order over a weak reference, so both paths end in RefreshSatisfied. The searches skip
 * completed portions and give null once the order is satisfied. Much of the portion's UI interface
 * throws, so a portion can't be handed to code that asks for its progress texts.
 */
#include "simulation/level/BM_Order_Fake.h"

#include <chrono>
#include <cstdio>

#include "config_game/config_order_types.pb.h"

#include "core/Exceptions.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/BM_Utils.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_TaskDetails.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"

namespace {

// Being noreturn, it lets the getters below that return a value end without a return statement.
[[noreturn]] void Unsupported() {
  throw CoreGame::NotImplementedException();
}

}  // namespace

// ---- BM_OrderTask_Fake ----

BM_OrderTask_Fake::BM_OrderTask_Fake(std::string tokenTypeId, uint32_t count, BM_Order_Fake* parent)
    : entryTypeId(std::move(tokenTypeId)), parentOrder(parent) {
  // This is the completion threshold that AddProgress compares with: with a count of 3, the third
  // served dish completes the portion.
  progressMax.SetValue(count);
  const auto* tasksView =
      CoreGameImpl::ClientConfigsAccessor::Instance()->TasksViewDataCollection();
  // View data is optional: without the collection or an "Order" record, viewData stays null, and
  // both view data getters then return null.
  if (tasksView != nullptr) {
    const int index = ViewRules::FindSubTaskRecordIndex(tasksView->subtasksdefaultdata(), "Order");
    if (index >= 0) {
      viewData = std::make_unique<ViewRules::ResolvedSubTask>();
      viewData->Record = tasksView->subtasksdefaultdata(index);
      // Reads the member, because the tokenTypeId parameter was already moved from in the
      // initialiser list.
      const std::string ids[] = {entryTypeId};
      viewDataSubTaskDetails =
          GameModels::Base::Tasks::BM_TaskDetails::GetSubTaskDetailsViewDataEntry(
              viewData.get(), pdata::SubTaskTypeOrder, ids);
    }
  }
}

// The body runs before the members are destroyed, so the life token is ended while the portion is
// still whole.
BM_OrderTask_Fake::~BM_OrderTask_Fake() {
  KillLifeToken();
}

// Does not tell the parent order, so the caller has to run RefreshSatisfied afterwards, as
// TrySatisfy does. Once the portion is completed or skipped, further progress is dropped.
void BM_OrderTask_Fake::AddProgress(uint32_t count) {
  if (isCompleted.Value())
    return;
  progressValue.SetValue(progressValue.Value() + count);
  isCompleted.SetValue(progressValue.Value() >= progressMax.Value());
}

// Leaves progressValue as it was, so a completed portion may show less progress than its maximum.
// The flag has to be set before the order is refreshed, or the order would still count this
// portion as open.
void BM_OrderTask_Fake::Skip() {
  isCompleted.SetValue(true);
  // The order may be absent, since the constructor's parent defaults to null; the portion is then
  // completed on its own.
  if (BM_Order_Fake* order = parentOrder.Target())
    order->RefreshSatisfied();
}

bool BM_OrderTask_Fake::IsSpecial() const {
  Unsupported();
}
GameModels::BM_Recipe* BM_OrderTask_Fake::RecipeModel() const {
  Unsupported();
}
std::string BM_OrderTask_Fake::GetUiProgressValue(bool) const {
  Unsupported();
}
float BM_OrderTask_Fake::GetUiProgressPercent(bool) const {
  Unsupported();
}
std::string BM_OrderTask_Fake::GetUiProgress(bool) const {
  Unsupported();
}
std::optional<std::string> BM_OrderTask_Fake::GetUiSubjectName() const {
  Unsupported();
}
std::string BM_OrderTask_Fake::GetUiProgressValue() const {
  Unsupported();
}
std::string BM_OrderTask_Fake::GetUiProgressMax() const {
  Unsupported();
}
std::string BM_OrderTask_Fake::GetUiProgress() const {
  Unsupported();
}
float BM_OrderTask_Fake::GetUiProgressPercent() const {
  Unsupported();
}
std::optional<std::string> BM_OrderTask_Fake::GetUiSmallIconName() const {
  Unsupported();
}

// ---- BM_Order_Fake ----

BM_Order_Fake::BM_Order_Fake(uint32_t id, bool isInfinity) : gameCycleUniqueId(id) {
  GameModels::BM_Root& root = GameModels::GameModelsRoot::BaseRoot();
  std::optional<std::string> type = root.Utils().SelectRandomSetOfDishes();
  if (!type)
    throw CoreGame::NullReferenceException("No order type for a fake order.");
  orderTypeId = *type;
  const config_game::OrderType& orderType =
      CoreGameImpl::GameConfigsAccessor::Instance()->Orders().Find(orderTypeId);
  // One portion per recipe entry, in config order; the searches below return the first match in
  // that same order. Entries with the same dish stay separate portions.
  for (const auto& recipe : orderType.recipes())
    orderTasks.push_back(
        std::make_unique<BM_OrderTask_Fake>(recipe.resulttokentypeid(), recipe.counts(), this));
  if (isInfinity)
    completeTime = std::make_unique<CoreGame::TimeStamp>(cInfinityDuration, false);
  else
    completeTime = root.Utils().GetRandomFakeOrderTime();
}

BM_Order_Fake::~BM_Order_Fake() {
  KillLifeToken();
}

// Null for an index past the end: with two portions, index 2 gives null.
GameModels::IBM_OrderTask* BM_Order_Fake::OrderPortionAt(std::size_t index) const {
  return index < orderTasks.size() ? orderTasks[index].get() : nullptr;
}

// The whole count goes to one portion and any surplus is not passed on. With a maximum of 2,
// progress 1 and count 3, the portion ends at 4, and a second portion of the same dish gets
// nothing. False means that nothing was changed.
bool BM_Order_Fake::TrySatisfy(const std::string& product, uint32_t count) {
  if (isSatisfied.Value())
    return false;
  BM_OrderTask_Fake* portion = TryFindActiveOrderTaskWithResult(product);
  if (portion == nullptr)
    return false;
  portion->AddProgress(count);
  RefreshSatisfied();
  return true;
}

void BM_Order_Fake::RefreshSatisfied() {
  // One open portion is enough to decide, so the loop stops at the first.
  for (const auto& portion : orderTasks)
    if (!portion->IsCompletedNow()) {
      isSatisfied.SetValue(false);
      return;
    }
  isSatisfied.SetValue(true);
}

BM_OrderTask_Fake* BM_Order_Fake::TryFindActiveOrderTaskWithResult(
    const std::string& resultTokenTypeId) const {
  if (isSatisfied.Value())
    return nullptr;
  for (const auto& portion : orderTasks)
    if (!portion->IsCompletedNow() && portion->EntryTypeId() == resultTokenTypeId)
      return portion.get();
  return nullptr;
}

// Looks through each open portion's recipe, which is found by the portion's dish, and returns the
// first portion whose recipe lists the ingredient.
BM_OrderTask_Fake* BM_Order_Fake::TryFindActiveOrderTaskWithIngredient(
    const std::string& ingredientTokenTypeId) const {
  if (isSatisfied.Value())
    return nullptr;
  auto& productions = GameModels::GameModelsRoot::BaseRoot().Productions();
  for (const auto& portion : orderTasks) {
    if (portion->IsCompletedNow())
      continue;
    const GameModels::BM_Recipe* recipe = productions.TryFindRecipeByResult(portion->EntryTypeId());
    // A dish without a recipe can't match, but later portions still may, so the search goes on.
    if (recipe == nullptr)
      continue;
    for (const std::string& ingredient : recipe->SortedIngridients())
      if (ingredient == ingredientTokenTypeId)
        return portion.get();
  }
  return nullptr;
}

// Formats the remaining time as hours, minutes and seconds: 5025 seconds give 01:23:45. Hours are
// not folded into days, so 90000 seconds give 25:00:00.
std::string BM_Order_Fake::GetDebugInfo() const {
  using namespace std::chrono;
  const auto total = duration_cast<seconds>(completeTime->RemainingTime()).count();
  const long long hours = total / 3600;
  const long long minutes = (total / 60) % 60;
  const long long secs = total % 60;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, secs);
  return text;
}
