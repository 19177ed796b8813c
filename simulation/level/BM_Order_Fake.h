#pragma once
// BM_Order_Fake: an order that only the simulation knows (a decorative
// visitor's, given by cutscenes): dishes of a random order type of the
// current flow grade, never sent to the back end, paying nothing.
//
// - Each portion counts its served dishes; progress may pass the maximum.
// - The order is satisfied when every portion is completed. A skipped
//   portion counts as completed, so a skip that closes the last open portion
//   satisfies the order too: no customer waits on a dish nobody will serve.
// - Due 60 to 89 seconds after creation, or never (an infinity countdown of
//   256 days that is not started).
// - Its id is the one the level manager drew from the game cycle; ordered
//   items carry it. It is not the cycle registration of a model object.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_view_data/view_data_tasks.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"
#include "core/timing/TimeStamp.h"
#include "engine/scene/LifeToken.h"
#include "model/commerce/BM_RewardList.h"
#include "model/subtasks/IBM_Order.h"
#include "model/subtasks/IBM_OrderTask.h"
#include "model/subtasks/IBM_SubTask.h"
#include "schemas/view_rules/TaskCardLayers.h"
#include "simulation/ai/IBM_OrderTask_Fake.h"

class BM_Order_Fake;

class BM_OrderTask_Fake final : public Engine::WeakReferenceable,
                                public GameModels::IBM_OrderTask,
                                public GameModels::IBM_SubTask,
                                public IBM_OrderTask_Fake {
 public:
  using Count = CoreGame::EventedProperty<CoreGame::UpdatableObject, uint32_t>;
  using Flag = CoreGame::EventedProperty<CoreGame::UpdatableObject, bool>;

  BM_OrderTask_Fake(std::string tokenTypeId, uint32_t count, BM_Order_Fake* parentOrder = nullptr);
  ~BM_OrderTask_Fake() override;

  void AddProgress(uint32_t count);
  // Completes the portion without serving it (the staff cannot cook it).
  void Skip() override;
  bool IsCompletedNow() const { return isCompleted.Value(); }
  uint32_t GameCycleUniqueId() const { return 0; }
  void EmitChangeEvent() {}

  // ---- IBM_OrderTask ----
  bool IsSpecial() const override;
  GameModels::BM_Recipe* RecipeModel() const override;
  bool IsNotCompletelyCooked() const override { return false; }
  CountProperty& InCookingValue() override { return inCookingValue; }
  std::string GetUiProgressValue(bool includeInCooking) const override;
  float GetUiProgressPercent(bool includeInCooking) const override;
  std::string GetUiProgress(bool includeInCooking) const override;

  // ---- IBM_SubTask ----
  uint32_t SubTaskId() const override { return 0; }
  const std::string& EntryTypeId() const override { return entryTypeId; }
  CountProperty& ProgressValue() override { return progressValue; }
  CountProperty& ProgressMax() override { return progressMax; }
  FlagProperty& IsCompleted() override { return isCompleted; }
  pdata::SubTaskType SubTaskType() const override { return pdata::SubTaskTypeOrder; }
  std::optional<std::string> GetUiSubjectName() const override;
  std::string GetUiProgressValue() const override;
  std::string GetUiProgressMax() const override;
  std::string GetUiProgress() const override;
  float GetUiProgressPercent() const override;
  std::optional<std::string> GetUiSmallIconName() const override;
  bool IsOptional() const override { return false; }
  const GameModels::BM_RewardList& RewardList() const override { return rewardList; }
  const ViewRules::ResolvedSubTask* ViewData() const override { return viewData.get(); }
  const client_view_data::ViewData_SubTaskDetailsEntry* ViewDataSubTaskDetails() const override {
    return viewDataSubTaskDetails ? &*viewDataSubTaskDetails : nullptr;
  }
  FlagProperty& IsReadyForComplete() { return isReadyForComplete; }

 private:
  std::string entryTypeId;
  Count inCookingValue{0u, nullptr};
  Count progressValue{0u, nullptr};
  Count progressMax{0u, nullptr};
  Flag isCompleted{false, nullptr};
  Flag isReadyForComplete{false, nullptr};
  GameModels::BM_RewardList rewardList;
  std::unique_ptr<ViewRules::ResolvedSubTask> viewData;
  std::optional<client_view_data::ViewData_SubTaskDetailsEntry> viewDataSubTaskDetails;
  CoreGame::WeakRef<BM_Order_Fake> parentOrder;
};

class BM_Order_Fake final : public Engine::WeakReferenceable, public GameModels::IBM_Order {
 public:
  static constexpr uint32_t cInfinityDuration = 22118400u;  // 256 days

  // Throws when the flow grade offers no order type or the type is missing.
  BM_Order_Fake(uint32_t gameCycleUniqueId, bool isInfinity);
  ~BM_Order_Fake() override;
  BM_Order_Fake(const BM_Order_Fake&) = delete;
  BM_Order_Fake& operator=(const BM_Order_Fake&) = delete;

  uint32_t GameCycleUniqueId() const { return gameCycleUniqueId; }
  const std::string& OrderTypeId() const { return orderTypeId; }
  CoreGame::TimeStamp& CompleteTime() const { return *completeTime; }
  const std::vector<std::unique_ptr<BM_OrderTask_Fake>>& OrderPortions() const {
    return orderTasks;
  }
  bool IsSatisfied() const { return isSatisfied.Value(); }
  void SetRewardList(GameModels::BM_RewardList list) { rewardList = std::move(list); }

  // Serves `count` of `product` to the first open portion of that dish.
  bool TrySatisfy(const std::string& product, uint32_t count);
  BM_OrderTask_Fake* TryFindActiveOrderTaskWithResult(const std::string& resultTokenTypeId) const;
  BM_OrderTask_Fake* TryFindActiveOrderTaskWithIngredient(
      const std::string& ingredientTokenTypeId) const;
  BM_OrderTask_Fake* TryFindActiveOrderTask(const std::string&, bool) const { return nullptr; }
  BM_OrderTask_Fake* TryFindAnyNotCompletelyCookedPortion() const { return nullptr; }

  // ---- IBM_Order ----
  uint32_t OrderGameCycleUniqueId() const override { return gameCycleUniqueId; }
  bool IsReal() const override { return false; }
  bool IsSpecial() const override { return false; }
  const GameModels::BM_RewardList& OrderRewardList() const override { return rewardList; }
  CoreGame::TimeStamp* OrderCompleteTime() const override { return completeTime.get(); }
  std::size_t OrderPortionsCount() const override { return orderTasks.size(); }
  GameModels::IBM_OrderTask* OrderPortionAt(std::size_t index) const override;
  CoreGame::IEventedProperty<CoreGame::UpdatableObject, bool>& OrderIsCompleted() override {
    return isSatisfied;
  }
  // Real orders' serving; a fake order is served only through the overload above.
  void TrySatisfy(GameModels::IBM_OrderTask&, uint32_t, SatisfyCallback) override {}
  std::string GetDebugInfo() const override;

 private:
  friend class BM_OrderTask_Fake;
  friend class BM_LevelManager;
  void RefreshSatisfied();

  // The level manager's pool goals on this order, counted as they join
  // and leave the pool.
  uint32_t poolGoals = 0;

  CoreGame::WeakCallbacksStorage weakCallbacks;
  uint32_t gameCycleUniqueId;
  std::string orderTypeId;
  std::unique_ptr<CoreGame::TimeStamp> completeTime;
  std::vector<std::unique_ptr<BM_OrderTask_Fake>> orderTasks;
  CoreGame::EventedProperty<CoreGame::UpdatableObject, bool> isSatisfied{false, nullptr};
  GameModels::BM_RewardList rewardList;
};
