#pragma once
// BM_EnvObject_Prod: a placed appliance: its production entry (charges and
// the cooldown between refills, ProductionTime), the cooking slots that hold
// a dish (from the cooking items' batched events), the slot a new dish
// should use, and the prices of one more slot and of skipping the cooldown.
//
// - FreeCookingSlotIdx: 0 when MaxCookingCount is 0 (the object does not
//   limit dishes), else the lowest open slot not in CookingSlots, -1 when all
//   are busy.
// - UpgradeMaxCookingCountPrice: below MaxCookingSlotCount the entry
//   (MaxCookingCount - DefaultCookingSlotCount) of CookingSlotPrices; at the
//   maximum it keeps its last content; a slot count below the default or a
//   price list too short for it leaves the price empty.
// - The skip price is first set up for the whole cooldown (CooldownTime in
//   milliseconds), then follows every time update of ProductionTime.
// - Operations "OpenCookingSlot:<cycle id>" and "SkipChargeCooldown:<cycle
//   id>" queue OpenCookingSlotRequest and SkipEnvObjCooldownRequest (with the
//   cooldown's remaining milliseconds); nothing once the object is gone.
#include <cstdint>
#include <memory>

#include "core/properties/EventedList.h"
#include "core/properties/UpdatableProperty.h"
#include "core/timing/TimeStamp.h"
#include "model/state/environment/BM_EnvObject.h"

namespace config_game {
class EnvObjDetails_Prod;
}  // namespace config_game
namespace pdata {
class EnvObjEntry;
class ProductionEntry;
}  // namespace pdata

namespace GameModels {

class BM_DynamicPriceList;
class BM_InvCookingItem;
class BM_PriceList_InGame;
class M_AbstractOperationData;

class BM_EnvObject_Prod final : public BM_EnvObject {
 public:
  using TimeProperty =
      CoreGame::UpdatableProperty<BM_EnvObject_Prod, std::shared_ptr<CoreGame::TimeStamp>>;

  BM_EnvObject_Prod(const std::string& typeId, std::vector<uint32_t> gridInvIDs);
  ~BM_EnvObject_Prod() override;

  CoreGame::IEventedProperty<BM_EnvObject_Prod, uint32_t>& ChargesCount() { return chargesCount; }
  CoreGame::TimeStamp& ProductionTime() const { return *productionTime.Value(); }
  BM_DynamicPriceList& SkipPrice() const { return *skipPrice; }
  CoreGame::EventedList<BM_EnvObject_Prod, uint32_t>& CookingSlots() { return cookingSlots; }
  CoreGame::IEventedProperty<BM_EnvObject_Prod, uint32_t>& MaxCookingCount() {
    return maxCookingCount;
  }
  BM_PriceList_InGame& UpgradeMaxCookingCountPrice() const { return *upgradePrice; }
  int32_t FreeCookingSlotIdx() const { return freeCookingSlotIdx; }

  void UpdateData(const pdata::EnvObjEntry& entry) override;
  void UpdateProduction(const pdata::ProductionEntry& entry);
  M_AbstractOperationData& GetOperationData_OpenCookingSlot();
  M_AbstractOperationData& GetOperationData_SkipChargeCooldown();

 protected:
  void OnDisposed() override;

 private:
  void RecalculateFreeSlot();
  void UpdateSkipPrice();

  const config_game::EnvObjDetails_Prod* details;
  CoreGame::EventedProperty<BM_EnvObject_Prod, uint32_t> chargesCount;
  TimeProperty productionTime;
  std::unique_ptr<BM_DynamicPriceList> skipPrice;
  CoreGame::EventedList<BM_EnvObject_Prod, uint32_t> cookingSlots;
  CoreGame::EventedProperty<BM_EnvObject_Prod, uint32_t> maxCookingCount;
  std::unique_ptr<BM_PriceList_InGame> upgradePrice;
  int32_t freeCookingSlotIdx = 0;
};

}  // namespace GameModels
