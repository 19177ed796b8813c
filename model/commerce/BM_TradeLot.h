#pragma once
// BM_TradeLot: one thing the player can buy, joined with what it gives and
// when it can be bought.
//
// - IsAvailable: every required simple token set (followed at the flush),
//   not wasted, and inside its time window (StartedAt come, FinishedAt not
//   yet come); re-evaluated on token changes, at both time stamps' time
//   come, and on the wasted flag.
// - IsWasted: a one-off lot that has been bought (SetWastedFlag), cleared by
//   ResetWastedFlag.
// - SubGroupTypeId: the part of the lot id before the first "#" (empty
//   without one). Only dynamic lots get UpdateData, which sets the window.
// - Reset answers false: a collection that stops listing the lot drops it.
// Kinds: BM_TradeLot_InGame (a config Price) and BM_TradeLot_Real (a store
// product: ProductId is the product of the running platform, "android",
// "ios" or "editor"; none is "Element with <platform> not found.").
#include <cstdint>
#include <memory>
#include <string>

#include "config_game/config_shop.pb.h"

#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"
#include "core/timing/TimeStamp.h"
#include "model/commerce/BM_RewardList.h"

namespace GameModels {

class BM_TradeLot : public CoreGame::UpdatableObject,
                    public CoreGame::IUpdatableObject<config_game::LotType> {
 public:
  ~BM_TradeLot() override;

  const config_game::LotType& StaticData() const { return staticData; }
  const std::string& LotTypeId() const { return staticData.lottypeid(); }
  bool IsOneOff() const { return isOneOff; }
  const std::string& SubGroupTypeId() const { return subGroupTypeId; }
  CoreGame::IEventedProperty<BM_TradeLot, bool>& IsAvailable() { return isAvailable; }
  CoreGame::IEventedProperty<BM_TradeLot, bool>& IsWasted() { return isWasted; }
  CoreGame::TimeStamp& StartedAtTimeStamp() const { return *startedAt; }
  CoreGame::TimeStamp& FinishedAtTimeStamp() const { return *finishedAt; }
  const BM_RewardList& RewardList() const { return rewardList; }

  void Init();
  bool IsValidData(const config_game::LotType&) override { return true; }
  void UpdateData(const config_game::LotType& lot) override;
  bool Reset() override { return false; }

  void SetWastedFlag();
  void ResetWastedFlag();

 protected:
  BM_TradeLot(const config_game::LotType& staticData, bool isOneOff);
  void OnDisposed() override;

 private:
  void UpdateAvailability();

  CoreGame::EventedProperty<BM_TradeLot, bool> isAvailable{this};
  CoreGame::EventedProperty<BM_TradeLot, bool> isWasted{this};
  config_game::LotType staticData;
  BM_RewardList rewardList;
  std::unique_ptr<CoreGame::TimeStamp> startedAt;
  std::unique_ptr<CoreGame::TimeStamp> finishedAt;
  bool isOneOff;
  std::string subGroupTypeId;
  bool isAvailableBySimpleTokens = false;
};

class BM_TradeLot_InGame final : public BM_TradeLot {
 public:
  explicit BM_TradeLot_InGame(const config_game::LotType& lot, bool oneOff = false)
      : BM_TradeLot(lot, oneOff) {}
};

class BM_TradeLot_Real final : public BM_TradeLot {
 public:
  explicit BM_TradeLot_Real(const config_game::LotType& lot, bool oneOff = false);
  const std::string& ProductId() const { return productId; }

 private:
  std::string productId;
};

}  // namespace GameModels
