/*
 * Writes a few objects, their lots and the shop screen's settings straight into the configs a
 * fixture passes in. AddShopCatalogue is the entry point and calls the two helpers, which fixtures
 * may also use for extra entries. Objects, lots, views and collections are tied together by plain
 * string ids that are not checked here, so a mistyped id goes unnoticed at this point. Entries are
 * appended, so call it once per configs, before the model is created from them.
 */
#pragma once
// The shop tests' small catalogue, for any fixture on ModelTest::ModelConfigs:
// a table (beauty 4, 2 seats, at most 4; a fifth step of 6 behind the simple
// token "beauty_2") sold as "table_lot" for 80 gold, a vase (beauty 2, at
// most 6) sold as "vase_lot" for 3 gems in the decoration tab, and a lamp
// ("lamp_lot", behind "beauty_2"), each lot widget made from the shipped lot
// templates.
#include <cstdint>
#include <string>

#include "client_view_data/view_data_simple_tokens.pb.h"
#include "client_view_data/view_data_trade_lots.pb.h"

#include "tests/model/support/ModelConfigs.h"

namespace ShopTest {

// Writes one limit step without a required token, so it holds from the start. Further steps are
// appended by the caller.
inline void AddShopObject(ModelTest::ModelConfigs& configs,
                          const std::string& id,
                          uint32_t beauty,
                          uint32_t seats,
                          uint32_t maxCount) {
  config_game::EnvObjType& type = configs.AddEnvObject(id);
  type.set_grouptype(config_game::EnvGridGroupType_Floor);
  type.mutable_decor()->set_beauty(beauty);
  type.mutable_decor()->set_seatplacescount(seats);
  type.add_maxcount()->set_maxenvobjcount(maxCount);
}

inline config_game::LotType& AddShopEnvLot(ModelTest::ModelConfigs& configs,
                                           const std::string& lotId,
                                           const std::string& objectId,
                                           const std::string& currency,
                                           uint32_t price,
                                           int32_t sortingOrder) {
  config_game::LotType& lot = configs.AddLot(lotId);
  // Index 0 must already exist, so this relies on AddLot having put one token in the price.
  // Overwriting it keeps the price in a single currency.
  lot.mutable_price()->mutable_tokens(0)->set_tokentypeid(currency);
  lot.mutable_price()->mutable_tokens(0)->set_count(price);
  auto* reward = lot.mutable_reward()->add_envobjects();
  reward->set_envobjtypeid(objectId);
  reward->set_count(1);
  client_view_data::ViewData_TradeLot view;
  view.set_textname(lotId == "table_lot" ? "lot_table" : lotId);
  view.set_sortingorder(sortingOrder);
  configs.tradeLotsView.emplace_back(lotId, view);
  return lot;
}

inline void AddShopCatalogue(ModelTest::ModelConfigs& configs) {
  configs.grids.emplace_back("floor", config_game::EnvGridType());
  AddShopObject(configs, "table_two", 4, 2, 4);
  // `back()` is the table only because this follows its AddShopObject directly; after the vase it
  // would raise the vase's limit. The new step has index 1: four tables without the token, six
  // with it.
  configs.envObjects.back().add_maxcount()->set_maxenvobjcount(6);
  configs.envObjects.back().mutable_maxcount(1)->add_requiredsimpletokens("beauty_2");
  AddShopObject(configs, "flower_vase", 2, 0, 6);
  AddShopObject(configs, "lamp", 1, 0, 3);
  configs.AddSimpleToken("beauty_2", 0);
  client_view_data::ViewData_SimpleToken token;
  token.set_nothavereasontextid("reason_beauty_2");
  (*configs.simpleTokensView.mutable_specificsimpletokensdata())["beauty_2"] = token;
  // Sorting orders differ from the order of adding: vase 1, table 2, lamp 3.
  AddShopEnvLot(configs, "table_lot", "table_two", "gold", 80, 2);
  AddShopEnvLot(configs, "vase_lot", "flower_vase", "gems", 3, 1);
  AddShopEnvLot(configs, "lamp_lot", "lamp", "gold", 10, 3).add_requiredsimpletokens("beauty_2");
  auto& shop = configs.shopScreen;
  shop.set_defaultfurniturelotprefab("Prefabs/UI/Shop/UI_ShopLot_Furniture_Default");
  shop.set_specialfurniturelotprefab("Prefabs/UI/Shop/UI_ShopLot_Furniture_Special");
  shop.set_defaultdecorlotprefab("Prefabs/UI/Shop/UI_ShopLot_Decor_Default");
  shop.set_specialdecorlotprefab("Prefabs/UI/Shop/UI_ShopLot_Decor_Special");
  shop.set_defaultingredientslotprefab("Prefabs/UI/Shop/UI_ShopLot_Ingredients_Default");
  shop.set_specialingredientslotprefab("Prefabs/UI/Shop/UI_ShopLot_Ingredients_Special");
  shop.add_lotcollections_furniture("table_lot");
  shop.add_lotcollections_furniture("lamp_lot");
  shop.add_lotcollections_decoration("vase_lot");
  // The same two style names ShopFixture::MountLot hands to MountData.
  shop.set_defaultstyle("Available");
  shop.set_lockedstyle("NotAvailable");
}

}  // namespace ShopTest
