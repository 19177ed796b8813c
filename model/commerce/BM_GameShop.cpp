/*
 * Builds three fixed lot groups from view data and keeps a changing list of offer groups in step
 * with the dynamic trade lots. Init subscribes to lots being added and removed; an added lot then
 * gets listeners on its own availability, which move it in and out of its group, and for some lots
 * on its used-up state. Groups appear on demand and leave the list once empty, so look them up
 * again instead of keeping a reference.
 */
#include "model/commerce/BM_GameShop.h"

#include "client_view_data/view_data_shop_screen.pb.h"
#include "config_game/config_env_areas.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_shop.pb.h"

#include "core/Exceptions.h"
#include "model/commerce/BM_GameShopGroup.h"
#include "model/commerce/BM_OffersGroupEntry.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"

namespace GameModels {

namespace {
// Adding, removing and the used-up check all take the group key from here, so a lot is looked for
// in the group it was put in.
const std::string& GroupIdOf(const BM_TradeLot& lot) {
  return lot.StaticData().content().iconurl();
}
}  // namespace

BM_GameShop::BM_GameShop() = default;

BM_GameShop::~BM_GameShop() {
  KillLifeToken();
}

const client_view_data::ViewDataShopScreenCollection* BM_GameShop::ViewData() const {
  const auto* client = CoreGameImpl::ClientConfigsAccessor::Instance();
  return client ? client->ShopScreenCollection() : nullptr;
}

void BM_GameShop::Init() {
  const client_view_data::ViewDataShopScreenCollection* view = ViewData();
  // Checked before any group is made, so a missing view leaves the shop unchanged.
  if (view == nullptr)
    throw CoreGame::NullReferenceException("Element with view_data_shop_screen not found.");
  ingredients = std::make_unique<BM_GameShopGroup>(view->lotcollections_ingredients());
  furniture = std::make_unique<BM_GameShopGroup>(view->lotcollections_furniture());
  decoration = std::make_unique<BM_GameShopGroup>(view->lotcollections_decoration());

  using Map = BM_TradeLots::DynamicLotMap::Map;
  auto& dynamicLots = GameModelsRoot::BaseRoot().TradeLots().DynamicLots();
  dynamicLots.AddedEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<const Map&>(this, [this](const Map& added) {
        for (const auto& [id, lot] : added)
          OnLotAdded(lot);
      }));
  dynamicLots.RemoveEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<const Map&>(this, [this](const Map& removed) {
        for (const auto& [id, lot] : removed)
          OnLotRemoved(lot);
      }));
}

void BM_GameShop::OnLotAdded(const LotPtr& lot) {
  using Arg = CoreGame::IEventedProperty<BM_TradeLot, bool>::EventArg;
  // Captured weakly, since a shared pointer inside a listener would keep a removed lot alive for
  // as long as that listener stays registered.
  const std::weak_ptr<BM_TradeLot> weak = lot;
  // Lots without a sub-group get no such listener; their empty ids would compare equal below and
  // they would use each other up.
  if (lot->IsOneOff() && !lot->SubGroupTypeId().empty()) {
    lot->IsWasted().ChangeEvent().AddListener(
        WeakCallbacks(), CoreGame::Callback<Arg>(this, [this, weak](Arg wasted) {
          LotPtr held = weak.lock();
          if (!held || !wasted->Value())
            return;
          GroupPtr group = TryFindOffersGroup(GroupIdOf(*held));
          if (!group)
            return;
          // A copy: marking a lot used up may take it out of the list.
          const auto lots = group->ActiveOffersLots().Elements();
          for (const LotPtr& other : lots) {
            if (other->SubGroupTypeId() != held->SubGroupTypeId())
              continue;
            // The listener goes before the flag is set, so marking this lot does not start the
            // same sweep again. With A, B and C of one sub-group listed, A's change marks B and C
            // in this single pass.
            WeakCallbacks().ClearListeners(other->IsWasted().ChangeEvent());
            other->SetWastedFlag();
          }
        }));
  }
  lot->IsAvailable().ChangeEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<Arg>(this, [this, weak](Arg available) {
        LotPtr held = weak.lock();
        if (!held)
          return;
        // Only the available branch may create a group; the other merely looks one up, so a lot
        // that was never listed leaves no empty group behind.
        if (available->Value()) {
          GetOffersGroup(GroupIdOf(*held)).Add(held);
        } else if (GroupPtr group = TryFindOffersGroup(GroupIdOf(*held))) {
          RemoveOffersGroupElement(*group, held);
        }
      }));
}

void BM_GameShop::OnLotRemoved(const LotPtr& lot) {
  GroupPtr group = TryFindOffersGroup(GroupIdOf(*lot));
  if (!group)
    return;
  RemoveOffersGroupElement(*group, lot);
  WeakCallbacks().ClearListeners(lot->IsAvailable().ChangeEvent());
  WeakCallbacks().ClearListeners(lot->IsWasted().ChangeEvent());
}

// Hands out a shared pointer so that callers keep the group alive while RemoveOffersGroupElement
// drops it from the list.
BM_GameShop::GroupPtr BM_GameShop::TryFindOffersGroup(std::string_view groupTypeId) const {
  for (const GroupPtr& group : activeOfferGroups.Elements()) {
    if (group->GroupTypeId() == groupTypeId)
      return group;
  }
  return nullptr;
}

BM_OffersGroupEntry& BM_GameShop::GetOffersGroup(std::string_view groupTypeId) {
  if (GroupPtr group = TryFindOffersGroup(groupTypeId))
    return *group;
  auto made = std::make_shared<BM_OffersGroupEntry>(std::string(groupTypeId));
  activeOfferGroups.Add(made);
  activeOfferGroups.ReserveRemovals();
  return *made;
}

void BM_GameShop::RemoveOffersGroupElement(BM_OffersGroupEntry& offerGroup,
                                           const LotPtr& tradeLot) {
  offerGroup.Remove(tradeLot);
  if (offerGroup.ActiveOffersLots().Elements().empty()) {
    for (const GroupPtr& group : activeOfferGroups.Elements()) {
      if (group.get() == &offerGroup) {
        // The temporary copy keeps the argument independent of the list element being erased, and
        // the loop must stop here because removal can invalidate its iterators.
        activeOfferGroups.Remove(GroupPtr(group));
        break;
      }
    }
  }
}

}  // namespace GameModels
