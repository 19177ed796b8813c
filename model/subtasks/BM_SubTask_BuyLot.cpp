/*
 * Builds the card of a sub-task that is met by buying one of several listed lots. The constructor
 * mounts the details for the listed type ids and keeps weak references to the matching trade lots.
 * The card queries resolve those references again on each call and take the first lot still alive,
 * so the lot's name and icon are not cached here.
 */
#include "model/subtasks/BM_SubTask_BuyLot.h"

#include <algorithm>

#include "pdata/tasks_progress.pb.h"

#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "schemas/view_rules/TaskCardSubTaskTexts.h"
#include "shell/localization/LocalizationManager.h"

namespace GameModels {

BM_SubTask_BuyLot::BM_SubTask_BuyLot(uint32_t id,
                                     const pdata::SubTaskProgressEntry& entry,
                                     CoreGame::TimeStamp* taskCompleteTime,
                                     Base::Tasks::BM_Task& task)
    : BM_SubTask(id, entry, taskCompleteTime, task) {
  MountDetails(&EntryTypeIds());
  const auto& listed = EntryTypeIds();
  // Walking the collection instead of the id list lets the collection's order decide which lot
  // comes first: with ids {B, A} and lots A, B, C the result is A, B. A listed id that matches no
  // lot is skipped without an error.
  for (const auto& lot : GameModelsRoot::BaseRoot().TradeLots().LotsInConfigOrder()) {
    if (std::find(listed.begin(), listed.end(), lot->LotTypeId()) != listed.end())
      tradeLotsModel.emplace_back(lot.get());
  }
}

std::vector<BM_TradeLot*> BM_SubTask_BuyLot::TradeLotsModel() const {
  std::vector<BM_TradeLot*> lots;
  for (const auto& lot : tradeLotsModel) {
    // A reference whose lot is gone gives null and is left out, so callers get non-null,
    // non-owning pointers and the next live lot moves to the front.
    if (BM_TradeLot* target = lot.Target())
      lots.push_back(target);
  }
  return lots;
}

ViewRules::SubTaskTargetViews BM_SubTask_BuyLot::FirstLotViews() const {
  ViewRules::SubTaskTargetViews views;
  const auto lots = TradeLotsModel();
  // With no live lot the views stay default-built, and a lot that lacks an icon or subject name
  // gives an empty string for it.
  if (!lots.empty()) {
    views.ContentIcon = lots.front()->LotContent().GetUiLotSmallIconName().value_or("");
    views.ContentName = lots.front()->LotContent().GetUiLotSubjectName().value_or("");
  }
  return views;
}

std::optional<std::string> BM_SubTask_BuyLot::GetUiSubjectName() const {
  return CardSubject(FirstLotViews());
}

std::optional<std::string> BM_SubTask_BuyLot::GetUiSmallIconName() const {
  return CardIcon(FirstLotViews());
}

std::optional<std::string> BM_SubTask_BuyLot::GetUiDescription() const {
  return FormatDescription(
      {Kelvra::Game::LocalizationManager::GetText(FirstLotViews().ContentName)});
}

}  // namespace GameModels
