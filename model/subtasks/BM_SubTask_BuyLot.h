#pragma once
// BM_SubTask_BuyLot: buy one of the listed lots (EntryTypeIds); progress as
// the base. TradeLotsModel holds the listed lots of the trade-lot collection
// in its order; the first one gives the card its fallback subject and icon.
#include <vector>

#include "core/events/WeakRef.h"
#include "model/subtasks/BM_SubTask.h"

namespace GameModels {
class BM_TradeLot;
}

namespace GameModels {

class BM_SubTask_BuyLot final : public BM_SubTask {
 public:
  BM_SubTask_BuyLot(uint32_t subTaskId,
                    const pdata::SubTaskProgressEntry& progressEntry,
                    CoreGame::TimeStamp* completeTime,
                    Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_BuyLot() override { KillLifeToken(); }

  std::vector<BM_TradeLot*> TradeLotsModel() const;

  std::optional<std::string> GetUiSubjectName() const override;
  std::optional<std::string> GetUiSmallIconName() const override;
  std::optional<std::string> GetUiDescription() const override;

 private:
  ViewRules::SubTaskTargetViews FirstLotViews() const;

  std::vector<CoreGame::WeakRef<BM_TradeLot>> tradeLotsModel;
};

}  // namespace GameModels
