/*
 * Mirrors energy state from several sources into properties that widgets can observe. Init
 * subscribes to the inventory, the account and the task groups, while UpdateData takes the restore
 * timing from the player document. The beauty level drives both the maximum and the scaled reset
 * prices, and unaccepted tasks are counted by paired additions and subtractions. The two operation
 * getters hand the mediator a function that queues the reset request.
 */
#include "model/state/BM_Energy.h"

#include <algorithm>
#include <limits>

#include "config_game/config_beauty_level_grades.pb.h"
#include "config_game/config_game.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "model/commerce/BM_PriceList.h"
#include "model/commerce/M_OperationsMediator.h"
#include "model/commerce/ModelRequester.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

namespace {

using CoreGameImpl::GameConfigsAccessor;

// Throws when the global config is absent, so constructing BM_Energy or updating its maximum needs
// the configs loaded first.
const config_game::EnergySettings& Settings() {
  const config_game::ConfigGlobal* global = GameConfigsAccessor::Instance()->GlobalSettings();
  if (global == nullptr)
    throw CoreGame::NullReferenceException("Element with global not found.");
  return global->energysettings();
}

// Works on a copy, leaving the shared config price untouched. Each token count is multiplied
// separately: 3 times a factor of 50 gives 150, while 4,000,000 times 2,000 exceeds 32 bits and
// becomes 4,294,967,295 instead of wrapping to a small price.
config_game::Price Scaled(const config_game::Price& price, uint32_t factor) {
  config_game::Price scaled = price;
  for (config_game::TokenRewardEntry& token : *scaled.mutable_tokens()) {
    const uint64_t count = static_cast<uint64_t>(token.count()) * factor;
    token.set_count(
        static_cast<uint32_t>(std::min<uint64_t>(count, std::numeric_limits<uint32_t>::max())));
  }
  return scaled;
}

CoreGame::Requests::Requester& Queue() {
  return ModelRequester();
}

}  // namespace

// The full restore prices come straight from the settings and are set here once. The other two
// lists start without a price, because theirs depends on the beauty level and is filled in by
// UpdateMaxAmount.
BM_Energy::BM_Energy()
    : restoreCooldown(std::make_unique<CoreGame::TimeStamp>()),
      resetDefault(std::make_unique<BM_PriceList_InGame>()),
      resetSpecial(std::make_unique<BM_PriceList_InGame>()),
      amount{this},
      maxAmount{this},
      startRestoreTime{this},
      generationIndex{this},
      notAcceptedEnergyTasksCount{this} {
  const config_game::EnergySettings& settings = Settings();
  restoreDuration = settings.energyrestoretime();
  fullResetDefault = std::make_unique<BM_PriceList_InGame>(&settings.defaultfullrestoreprice());
  fullResetSpecial = std::make_unique<BM_PriceList_InGame>(&settings.specialfullrestoreprice());
}

BM_Energy::~BM_Energy() {
  KillLifeToken();
}

// Each value is subscribed to and then read once, so amount and maxAmount are filled without
// waiting for a first change.
void BM_Energy::Init() {
  BM_Root& root = GameModelsRoot::BaseRoot();

  BM_ValuableElement& energy =
      *CoreGame::StandardContainersExtension::Find(root.Inventory().ValuableElements().Elements(),
                                                   std::string(BM_ValuableElement::cEnergyTypeId));
  using AmountArg = BM_ValuableElement::IAmount::EventArg;
  energy.Amount().InstantChangeEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<AmountArg>(
          this, [this](AmountArg changed) { amount.SetValue(changed->Value()); }),
      false);
  // Seeds the property with the current balance; the listener above then carries later changes.
  amount.SetValue(energy.Amount().Value());

  using LevelArg = BM_Account::IProp<uint32_t>::EventArg;
  BM_Account& account = root.Account();
  account.BeautyLevel().ChangeEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<LevelArg>(this,
                                   [this](LevelArg changed) { UpdateMaxAmount(changed->Value()); }),
      false);
  // Also gives the two reset price lists their first prices, which the constructor left unset.
  UpdateMaxAmount(account.BeautyLevel().Value());

  using Base::Tasks::BM_CombinedTaskGroupEntry;
  using List = BM_CombinedTaskGroupEntry::TaskList::Collection;
  // All three groups feed the same counter, so notAcceptedEnergyTasksCount is a sum over them.
  for (const char* group : {"Idlers", "Visitors", "SpecialVisitors"}) {
    BM_CombinedTaskGroupEntry& entry = root.Tasks().FindTasksEntry(group, "Regular");
    entry.EntryTasks().AddedEvent().AddListener(
        WeakCallbacks(), CoreGame::Callback<const List&>(this, [this](const List& added) {
          for (const TaskPtr& task : added)
            OnTaskAdded(task);
        }));
    entry.EntryTasks().RemoveEvent().AddListener(
        WeakCallbacks(), CoreGame::Callback<const List&>(this, [this](const List& removed) {
          for (const TaskPtr& task : removed)
            OnTaskRemoved(task);
        }));
  }
}

void BM_Energy::UpdateData(const pdata::PDataGameBase& document) {
  // A document without an energy section leaves the earlier values and the running countdown as
  // they are.
  if (!document.has_energy())
    return;
  generationIndex.SetValue(document.energy().generationindex());
  startRestoreTime.SetValue(document.energy().startrestoretime());
  // IsChanged is asked after SetValue, so it judges the start just stored. A document repeating
  // the same start does not restart the countdown, and the properties above are updated even when
  // the duration is 0.
  if (restoreDuration == 0 || !startRestoreTime.IsChanged())
    return;
  if (startRestoreTime.Value() != 0) {
    restoreCooldown->UpdateData(CoreGame::TimeData::FromUnixTime(startRestoreTime.Value()),
                                restoreDuration);
  } else {
    // A start of 0 means that no restore is under way.
    restoreCooldown->Reset();
  }
}

// Recomputes everything that depends on the beauty level. With a maximum of 50 and a restore price
// of 2 tokens per unit, the reset price becomes 100 tokens.
void BM_Energy::UpdateMaxAmount(uint32_t currentBeautyLvl) {
  const config_game::BeautyLevelGradeEntry& grade =
      GameConfigsAccessor::Instance()->BeautyLevelingGrades().Find(currentBeautyLvl);
  const config_game::EnergySettings& settings = Settings();
  resetDefault->UpdatePrice(Scaled(settings.defaultrestoreprice(), grade.maxenergy()));
  resetSpecial->UpdatePrice(Scaled(settings.specialrestoreprice(), grade.maxenergy()));
  // Set last, so the prices already match the new maximum when it is stored.
  maxAmount.SetValue(grade.maxenergy());
}

// Counts a task only while it is unaccepted. The matching subtraction happens once, either in the
// listener below when the task is accepted or in OnTaskRemoved when it leaves unaccepted.
void BM_Energy::OnTaskAdded(const TaskPtr& task) {
  if (task->IsAccepted().Value())
    return;
  notAcceptedEnergyTasksCount.SetValue(notAcceptedEnergyTasksCount.Value() + 1);
  using Arg = CoreGame::IEventedProperty<Base::Tasks::BM_Task, bool>::EventArg;
  // A raw pointer, so the listener does not itself keep the task alive.
  Base::Tasks::BM_Task* raw = task.get();
  task->IsAccepted().ChangeEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<Arg>(this,
                              [this, raw](Arg accepted) {
                                if (!accepted->Value())
                                  return;
                                notAcceptedEnergyTasksCount.SetValue(
                                    notAcceptedEnergyTasksCount.Value() - 1);
                                // Ends the subscription once the task has been subtracted; a
                                // further accepted event would otherwise lower the count again.
                                WeakCallbacks().ClearListeners(raw->IsAccepted().ChangeEvent());
                              }),
      false);
}

void BM_Energy::OnTaskRemoved(const TaskPtr& task) {
  // An accepted task is left to the acceptance listener, or was never counted; subtracting here
  // too would make the count too low.
  if (task->IsAccepted().Value())
    return;
  notAcceptedEnergyTasksCount.SetValue(notAcceptedEnergyTasksCount.Value() - 1);
  // Without this, a later acceptance of the removed task would subtract it a second time.
  WeakCallbacks().ClearListeners(task->IsAccepted().ChangeEvent());
}

// The request is built inside the function given to the mediator, not when this getter is called.
// The function captures nothing, so it does not depend on this object's lifetime.
M_AbstractOperationData& BM_Energy::GetOperationData_ResetTaskGeneration_Default() {
  return M_OperationsMediator::Instance().GetOperationData("ResetTaskGeneration", [] {
    tavrel::ResetTaskGenerationRequest request;
    request.set_isspecial(false);
    return Queue().Add(std::move(request));
  });
}

// Uses its own operation name, so the mediator can tell this reset from the default one; the
// request differs only in the isspecial flag.
M_AbstractOperationData& BM_Energy::GetOperationData_ResetTaskGeneration_Special() {
  return M_OperationsMediator::Instance().GetOperationData("ResetTaskGeneration_Special", [] {
    tavrel::ResetTaskGenerationRequest request;
    request.set_isspecial(true);
    return Queue().Add(std::move(request));
  });
}

void BM_Energy::OnDisposed() {
  restoreCooldown->Dispose();
}

}  // namespace GameModels
