#pragma once
// BM_TradeLots: every trade lot: the static lots of the game config (a lot
// with a Price is bought in game, one without through the store), kept for
// the model's life, and the dynamic lots (offers) the back end sends, kept
// in step with the latest offer payload by UpdateDynamicLots inside the
// model's pass (one-off lots; a lot neither list names leaves in the pass).
// A payload whose content differs from the one applied last clears every
// offer's wasted flag. Main thread only.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/properties/UpdatableDictionary.h"
#include "core/properties/UpdatableObject.h"
#include "model/commerce/BM_TradeLot.h"

namespace config_game {
class ConfigShop;
}

namespace GameModels {

class BM_TradeLot;

class BM_TradeLots final : public CoreGame::UpdatableObject {
 public:
  using LotPtr = std::shared_ptr<BM_TradeLot>;
  using DynamicLotMap = CoreGame::UpdatableDictionary<BM_TradeLots, std::string, LotPtr>;

  BM_TradeLots();
  ~BM_TradeLots() override;

  void Init();
  void UpdateDynamicLots(const config_game::ConfigShop& lots);

  const std::map<std::string, LotPtr, std::less<>>& Lots() const { return lots; }
  const std::vector<LotPtr>& LotsInConfigOrder() const { return inOrder; }
  DynamicLotMap& DynamicLots() { return dynamicLots; }

 protected:
  void OnDisposed() override;

 private:
  std::map<std::string, LotPtr, std::less<>> lots;
  std::vector<LotPtr> inOrder;
  DynamicLotMap dynamicLots{this};
  size_t prevDynamicLotsHash = 0;
  bool hasDynamicLotsHash = false;
};

}  // namespace GameModels
