#pragma once
// BM_GameShop: the trade lots arranged for the shop screens: three fixed
// groups (ingredients, furniture, decoration) listed by the shop view data,
// and the offer groups built from the dynamic lots, each holding its
// available offers sorted by time left (a lot's group is its content's icon
// address). One-off offers of one sub-group are exclusive: once one is used
// up, the others of its offer group are marked used up too.
//
// - The offer lists follow each dynamic lot's IsAvailable at the flush; an
//   offer group exists from its first available lot to the removal of its
//   last one (a later lot of the same id makes a new group at the end).
// - A removed dynamic lot whose offer group does not exist keeps the shop's
//   listeners (they hold the lot weakly).
// - Init needs the shop view data and every listed lot ("Element with <id>
//   not found.").
// The shop sends no request. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "core/properties/EventedList.h"
#include "core/properties/UpdatableObject.h"
#include "model/commerce/BM_OffersGroupEntry.h"

namespace client_view_data {
class ViewDataShopScreenCollection;
}  // namespace client_view_data

namespace GameModels {

class BM_GameShopGroup;
class BM_OffersGroupEntry;
class BM_TradeLot;

class BM_GameShop final : public CoreGame::UpdatableObject {
 public:
  using GroupPtr = std::shared_ptr<BM_OffersGroupEntry>;
  using OfferGroupList = CoreGame::EventedList<BM_GameShop, GroupPtr>;
  using LotPtr = std::shared_ptr<BM_TradeLot>;

  BM_GameShop();
  ~BM_GameShop() override;

  void Init();

  BM_GameShopGroup* IngredientsShopGroup() const { return ingredients.get(); }
  BM_GameShopGroup* FurnitureShopGroup() const { return furniture.get(); }
  BM_GameShopGroup* DecorationShopGroup() const { return decoration.get(); }
  OfferGroupList& ActiveOfferGroups() { return activeOfferGroups; }
  const client_view_data::ViewDataShopScreenCollection* ViewData() const;

  BM_OffersGroupEntry& GetOffersGroup(std::string_view groupTypeId);
  void RemoveOffersGroupElement(BM_OffersGroupEntry& offerGroup, const LotPtr& tradeLot);

 private:
  GroupPtr TryFindOffersGroup(std::string_view groupTypeId) const;
  void OnLotAdded(const LotPtr& lot);
  void OnLotRemoved(const LotPtr& lot);

  OfferGroupList activeOfferGroups{true};
  std::unique_ptr<BM_GameShopGroup> ingredients;
  std::unique_ptr<BM_GameShopGroup> furniture;
  std::unique_ptr<BM_GameShopGroup> decoration;
};

}  // namespace GameModels
