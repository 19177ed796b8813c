/*
 * Adds cooking slots, charges and a cooldown to a placed object. Occupied slots come from the
 * inventory's cooking items, the slot limit from the object's own entry, and charges and cooldown
 * from a separate production entry. Whenever occupancy or the limit changes, the free slot is
 * computed again, and time updates drive the skip price. The two operations turn the current state
 * into server requests at the moment they run.
 */
#include "model/state/environment/BM_EnvObject_Prod.h"

#include <algorithm>

#include "config_game/config_env_objects.pb.h"
#include "pdata/environments.pb.h"
#include "pdata/production.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/text/CompositeFormatter.h"
#include "model/commerce/BM_DynamicPriceList.h"
#include "model/commerce/BM_PriceList_InGame.h"
#include "model/commerce/M_OperationsMediator.h"
#include "model/inventory/BM_InvCookingItem.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/GameModelsRoot.h"
#include "requests/Requester.h"
#include "shell/styles/SD_EnvObject.h"

namespace GameModels {

// The initializers rely on member declaration order: details comes first because the cooldown and
// the skip price read it. The cooldown is widened to 64 bits before the multiplication, so a long
// one cannot overflow: 90 becomes 90000.
BM_EnvObject_Prod::BM_EnvObject_Prod(const std::string& typeId, std::vector<uint32_t> gridInvIDs)
    : BM_EnvObject(typeId, std::move(gridInvIDs)),
      details(&StaticData().ConfigData().prod()),
      chargesCount{this},
      productionTime(this, details->cooldowntime()),
      skipPrice(std::make_unique<BM_DynamicPriceList>(
          details->skipcooldownprice(),
          static_cast<int64_t>(details->cooldowntime()) * 1000)),
      cookingSlots{this},
      maxCookingCount{this},
      upgradePrice(std::make_unique<BM_PriceList_InGame>()) {
  chargesCount.SetValue(details->chargescount());

  using Map = BM_InvTokenPackage::CookingMap::Map;
  auto& cooking = GameModelsRoot::BmInventory().TokenPackage()->CookingItems();
  // The event covers the cooking items of the whole inventory, so items of other objects are
  // filtered out. EnvObjInvId() is read when the event fires, because during construction it is
  // still 0 and gets its value in UpdateData.
  cooking.AddedEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<const Map&>(this,
                                     [this](const Map& added) {
                                       bool concerned = false;
                                       for (const auto& [key, item] : added) {
                                         if (item->EnvObjectInvId() != EnvObjInvId())
                                           continue;
                                         concerned = true;
                                         const uint32_t slot = item->EnvObjectSlotIdx();
                                         const auto& slots = cookingSlots.Elements();
                                         // A slot is entered once even if several added items name
                                         // it.
                                         if (std::find(slots.begin(), slots.end(), slot) ==
                                             slots.end())
                                           cookingSlots.Add(slot);
                                       }
                                       // The free slot is worked out once after the batch, and not
                                       // at all when no item belonged to this object.
                                       if (concerned)
                                         RecalculateFreeSlot();
                                     }),
      false);
  cooking.RemoveEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<const Map&>(this,
                                     [this](const Map& removed) {
                                       bool concerned = false;
                                       for (const auto& [key, item] : removed) {
                                         if (item->EnvObjectInvId() != EnvObjInvId())
                                           continue;
                                         concerned = true;
                                         // The removed item still carries its slot index, which is
                                         // what frees the slot here.
                                         cookingSlots.Remove(item->EnvObjectSlotIdx());
                                       }
                                       if (concerned)
                                         RecalculateFreeSlot();
                                     }),
      false);

  // Keeps the skip price falling with the remaining time, without anyone having to poll it.
  productionTime->TimeUpdatedEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<CoreGame::TimeStamp*>(
                           this, [this](CoreGame::TimeStamp*) { UpdateSkipPrice(); }));
  RecalculateFreeSlot();
}

BM_EnvObject_Prod::~BM_EnvObject_Prod() {
  KillLifeToken();
}

void BM_EnvObject_Prod::UpdateData(const pdata::EnvObjEntry& entry) {
  // The base part goes first because it sets the inventory id that the cooking item callbacks
  // compare against.
  BM_EnvObject::UpdateData(entry);
  maxCookingCount.SetValue(entry.cookingslotcount());
  const uint32_t count = maxCookingCount.Value();
  if (count < details->maxcookingslotcount()) {
    upgradePrice->ClearPrice();
    // The price list starts at the first slot beyond the default count. With 2 default slots and 3
    // open ones the index is 1, the price of the fourth slot. The count >= defaults test must
    // precede the subtraction, since both are unsigned and 1 - 2 would wrap to a huge index.
    const uint32_t defaults = details->defaultcookingslotcount();
    // A count below the default, or a price list too short for it, is a
    // config fault: the upgrade then shows no price rather than a wrong one.
    if (count >= defaults &&
        count - defaults < static_cast<uint32_t>(details->cookingslotprices_size()))
      upgradePrice->UpdatePrice(details->cookingslotprices(static_cast<int>(count - defaults)));
  }
  // A new limit can change the answer without any cooking event: with slots 0 and 1 busy, going
  // from 2 to 3 slots turns -1 into 2.
  RecalculateFreeSlot();
}

// Fed from the production entry, so charges and cooldown can change without the object's own entry
// being applied again.
void BM_EnvObject_Prod::UpdateProduction(const pdata::ProductionEntry& entry) {
  chargesCount.SetValue(entry.chargescount());
  productionTime->UpdateData(entry.startcooldowntimems(), entry.finishcooldowntimems());
}

void BM_EnvObject_Prod::UpdateSkipPrice() {
  if (!skipPrice || !skipPrice->Initialized())
    return;
  CoreGame::TimeStamp& time = *productionTime.Value();
  // A finished cooldown is priced as zero remaining time instead of relying on what the time stamp
  // reports after its end.
  skipPrice->UpdatePrices(time.IsTimeCome() ? 0 : time.RemainingTimeMilliseconds());
}

void BM_EnvObject_Prod::RecalculateFreeSlot() {
  const uint32_t count = maxCookingCount.Value();
  if (count == 0) {
    freeCookingSlotIdx = 0;
    return;
  }
  const auto& slots = cookingSlots.Elements();
  // Only indices below the limit are tried, lowest first. With a limit of 3 and slots 0 and 2 busy
  // the result is 1; a busy index of 3 or more has no influence. The result is a plain field and
  // raises no event, so readers must ask for it again after a change.
  for (uint32_t i = 0; i < count; ++i) {
    if (std::find(slots.begin(), slots.end(), i) == slots.end()) {
      freeCookingSlotIdx = static_cast<int32_t>(i);
      return;
    }
  }
  freeCookingSlotIdx = -1;
}

// The key contains this object's unique id, so two appliances get separate operations. The
// function holds a weak reference because the mediator may run it after the object has gone; it
// then returns null and queues nothing.
M_AbstractOperationData& BM_EnvObject_Prod::GetOperationData_OpenCookingSlot() {
  CoreGame::WeakRef<BM_EnvObject_Prod> self(this);
  return M_OperationsMediator::Instance().GetOperationData(
      CoreGame::CompositeFormatter::Format("OpenCookingSlot:{0}", {GetGameCycleUniqueId()}),
      [self]() -> std::shared_ptr<CoreGame::Requests::IRequest> {
        BM_EnvObject_Prod* prod = self.Target();
        if (prod == nullptr)
          return nullptr;
        tavrel::OpenCookingSlotRequest request;
        request.set_envobjinvid(prod->EnvObjInvId());
        return CoreGame::Requests::Requester::Instance()->Add(std::move(request));
      });
}

M_AbstractOperationData& BM_EnvObject_Prod::GetOperationData_SkipChargeCooldown() {
  CoreGame::WeakRef<BM_EnvObject_Prod> self(this);
  return M_OperationsMediator::Instance().GetOperationData(
      CoreGame::CompositeFormatter::Format("SkipChargeCooldown:{0}", {GetGameCycleUniqueId()}),
      [self]() -> std::shared_ptr<CoreGame::Requests::IRequest> {
        BM_EnvObject_Prod* prod = self.Target();
        if (prod == nullptr)
          return nullptr;
        tavrel::SkipEnvObjCooldownRequest request;
        request.set_envobjinvid(prod->EnvObjInvId());
        // The remaining time is read when the request is built, not when the operation was
        // obtained, so it matches the cooldown at the moment of the skip.
        request.set_remainingcooldowntimems(prod->ProductionTime().RemainingTimeMilliseconds());
        return CoreGame::Requests::Requester::Instance()->Add(std::move(request));
      });
}

void BM_EnvObject_Prod::OnDisposed() {
  productionTime.Dispose();
}

}  // namespace GameModels
