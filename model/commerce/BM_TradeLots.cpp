#include "model/commerce/BM_TradeLots.h"

#include <functional>

#include "config_game/config_shop.pb.h"

#include "model/commerce/BM_TradeLot.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

BM_TradeLots::BM_TradeLots() {
  for (const auto& [id, lot] : CoreGameImpl::GameConfigsAccessor::Instance()->TradeLots()) {
    LotPtr made = lot.has_price() ? LotPtr(std::make_shared<BM_TradeLot_InGame>(lot))
                                  : LotPtr(std::make_shared<BM_TradeLot_Real>(lot));
    lots.emplace(id, made);
    inOrder.push_back(std::move(made));
  }
}

BM_TradeLots::~BM_TradeLots() {
  KillLifeToken();
}

void BM_TradeLots::Init() {
  for (const LotPtr& lot : inOrder)
    lot->Init();
}

void BM_TradeLots::UpdateDynamicLots(const config_game::ConfigShop& payload) {
  auto key = [](const config_game::LotType& lot) -> const std::string& { return lot.lottypeid(); };
  dynamicLots.UpdateData(payload.internallottypes(), key, [](const config_game::LotType& lot) {
    auto made = std::make_shared<BM_TradeLot_InGame>(lot, true);
    made->Init();
    return LotPtr(std::move(made));
  });
  dynamicLots.UpdateData(payload.externallottypes(), key, [](const config_game::LotType& lot) {
    auto made = std::make_shared<BM_TradeLot_Real>(lot, true);
    made->Init();
    return LotPtr(std::move(made));
  });
  const size_t hash = std::hash<std::string>{}(payload.SerializeAsString());
  if (hasDynamicLotsHash && hash != prevDynamicLotsHash) {
    for (const auto& [id, lot] : dynamicLots.Elements())
      lot->ResetWastedFlag();
  }
  prevDynamicLotsHash = hash;
  hasDynamicLotsHash = true;
}

void BM_TradeLots::OnDisposed() {
  for (const LotPtr& lot : inOrder)
    lot->Dispose();
}

}  // namespace GameModels
