#pragma once
// BM_TradeLot: one thing the player can buy, joining the config lot with its
// price list, what it gives (reward list and content), its availability and
// the buy operation ("BuyLot:<lot type id>", shared by every lot object of
// the id) that sends the purchase request.
//
// - IsAvailable: every RequiredSimpleTokens set, not IsNoLongerRelevant, the
//   start time (when set) come and the finish time (when set) not come.
// - IsNoLongerRelevant: every simple token the reward grants is already set,
//   or the one-off lot was bought (IsWasted).
// - A one-off lot becomes wasted when its operation's request succeeds;
//   ResetWastedFlag makes it available again.
// - UpdateData sets the time window (only dynamic lots receive it); Reset
//   answers false, so a collection that stops listing the lot removes it.
// - SubGroupTypeId: the part of the lot type id before the first "#".
#include <memory>
#include <string>

#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"
#include "core/timing/TimeStamp.h"
#include "model/commerce/BM_PriceList.h"
#include "model/commerce/BM_RewardList.h"
#include "model/commerce/BM_TradeLotContent.h"

namespace config_game {
class LotType;
}  // namespace config_game

namespace GameModels {

class M_AbstractOperationData;
class BM_SimpleToken;

class BM_TradeLot : public CoreGame::UpdatableObject,
                    public CoreGame::IUpdatableObject<config_game::LotType> {
 public:
  using FlagProperty = CoreGame::EventedProperty<BM_TradeLot, bool>;

  ~BM_TradeLot() override;

  BM_PriceList* PriceList() const { return priceList.get(); }
  const BM_RewardList& RewardList() const { return rewardList; }
  const config_game::LotType& StaticData() const { return *staticData; }
  const std::string& LotTypeId() const;
  const BM_TradeLotContent& LotContent() const { return *lotContent; }
  CoreGame::IEventedProperty<BM_TradeLot, bool>& IsAvailable() { return isAvailable; }
  CoreGame::IEventedProperty<BM_TradeLot, bool>& IsNoLongerRelevant() { return isNoLongerRelevant; }
  CoreGame::IEventedProperty<BM_TradeLot, bool>& IsWasted() { return isWasted; }
  CoreGame::TimeStamp& StartedAtTimeStamp() const { return *startedAtTimeStamp; }
  CoreGame::TimeStamp& FinishedAtTimeStamp() const { return *finishedAtTimeStamp; }
  bool IsOneOff() const { return isOneOff; }
  const std::string& SubGroupTypeId() const { return subGroupTypeId; }
  bool IsShopLot() const { return isShopLot; }
  bool IsBankLot() const { return isBankLot; }

  void Init();
  bool IsValidData(const config_game::LotType&) override { return true; }
  void UpdateData(const config_game::LotType& lot) override;
  bool Reset() override { return false; }
  virtual M_AbstractOperationData& GetOperationData() = 0;

  void SetWastedFlag();
  void ResetWastedFlag();
  BM_SimpleToken* GetNotEnoughSimpleToken() const;

 protected:
  BM_TradeLot(const config_game::LotType& staticData, bool isOneOff);
  // Called by the kinds once their price list and operation are ready.
  void FinishConstruction();

  std::unique_ptr<BM_PriceList> priceList;

 private:
  void UpdateRelevance();
  void UpdateAvailability();

  BM_RewardList rewardList;
  std::unique_ptr<const config_game::LotType> staticData;
  std::unique_ptr<BM_TradeLotContent> lotContent;
  FlagProperty isAvailable;
  FlagProperty isNoLongerRelevant;
  FlagProperty isWasted;
  std::unique_ptr<CoreGame::TimeStamp> startedAtTimeStamp = std::make_unique<CoreGame::TimeStamp>();
  std::unique_ptr<CoreGame::TimeStamp> finishedAtTimeStamp =
      std::make_unique<CoreGame::TimeStamp>();
  bool isOneOff;
  std::string subGroupTypeId;
  bool isShopLot = false;
  bool isBankLot = false;
  bool isNoLongerRelevantBySimpleTokens = false;
  bool isAvailableBySimpleTokens = false;
};

}  // namespace GameModels
