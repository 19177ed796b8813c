/*
 * Builds the static lots once from the game config and feeds the one-off offers from later
 * payloads into a separate dictionary. Each new offer is wired up by WatchOffer, which turns its
 * purchase and its expiry into the two events of this class. A hash of the last payload decides
 * whether the offers' wasted flags are reset.
 */
#include "model/commerce/BM_TradeLots.h"

#include "config_game/config_shop.pb.h"

#include "model/commerce/BM_TradeLot_InGame.h"
#include "model/commerce/BM_TradeLot_Real.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "schemas/support/MessageEquality.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

BM_TradeLots::BM_TradeLots() : dynamicLots{this} {
  for (const auto& [id, lot] : CoreGameImpl::GameConfigsAccessor::Instance()->TradeLots()) {
    LotPtr made = lot.has_price() ? LotPtr(std::make_shared<BM_TradeLot_InGame>(lot))
                                  : LotPtr(std::make_shared<BM_TradeLot_Real>(lot));
    // The map takes a copy before the pointer is moved into inOrder; the other way round, the map
    // would hold null.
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

void BM_TradeLots::WatchOffer(BM_TradeLot& lot) {
  lot.Init();
  // Both subscriptions are kept in the offer's own callbacks, so they are tied to the offer's
  // life, not to this object's.
  lot.GetOperationData().RequestCompletedByServerEvent().AddListener(
      lot.WeakCallbacks(),
      [this](CoreGame::Requests::IRequest& request) {
        if (request.IsSuccess())
          offerBuyOperationCompleteEvent.Invoke();
      },
      false);
  lot.FinishedAtTimeStamp().TimeComeEvent().AddListener(
      lot.WeakCallbacks(), [this](CoreGame::TimeStamp*) { offerExpiredEvent.Invoke(); }, false);
}

void BM_TradeLots::UpdateDynamicLots(const config_game::ConfigShop& payload,
                                     std::optional<std::string_view> bytes) {
  auto key = [](const config_game::LotType& lot) -> const std::string& { return lot.lottypeid(); };
  dynamicLots.UpdateData(payload.internallottypes(), key, [this](const config_game::LotType& lot) {
    auto made = std::make_shared<BM_TradeLot_InGame>(lot, true);
    WatchOffer(*made);
    return LotPtr(std::move(made));
  });
  // The payload's list decides the class here, whereas a static lot is classified by whether it
  // has a price.
  dynamicLots.UpdateData(payload.externallottypes(), key, [this](const config_game::LotType& lot) {
    auto made = std::make_shared<BM_TradeLot_Real>(lot, true);
    WatchOffer(*made);
    return LotPtr(std::move(made));
  });
  uint64_t hash = SchemaSupport::MessageHash(payload);
  if (bytes)
    hash ^= std::hash<std::string_view>{}(*bytes) * 0x9E3779B97F4A7C15ull;
  // Before the first payload the optional is empty and differs from every hash, so the first
  // payload resets the flags as well.
  if (prevDynamicLotsInstanceHashCode != hash) {
    for (const auto& [id, lot] : dynamicLots.Elements())
      lot->ResetWastedFlag();
  }
  prevDynamicLotsInstanceHashCode = hash;
}

// Walks inOrder only, since lots holds the same pointers and would dispose each lot twice.
void BM_TradeLots::OnDisposed() {
  for (const LotPtr& lot : inOrder)
    lot->Dispose();
}

}  // namespace GameModels
