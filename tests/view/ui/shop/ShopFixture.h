#pragma once
// ShopFixture: the popup fixture's UI with the small shop of ShopCatalogue.h
// (a table, a vase and a lamp, each lot widget loaded from the shipped lot
// templates). Doc() is a document with two placed tables and 100 gold;
// texts come from a small English package. Notifications are journaled.
#include <memory>
#include <string>

#include "client_view_data/view_data_env_objects.pb.h"
#include "client_view_data/view_data_simple_tokens.pb.h"
#include "client_view_data/view_data_trade_lots.pb.h"
#include "pdata/pdata_game_base.pb.h"

#include "core/components/BaseUtils.h"
#include "model/commerce/BM_GameShop.h"
#include "model/commerce/BM_GameShopEntry.h"
#include "model/commerce/BM_GameShopGroup.h"
#include "model/commerce/BM_TradeLot.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "shell/resources/ResourceManager.h"
#include "tests/view/ui/shop/ShopCatalogue.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "tests/view/world/support/RecordingNotifications.h"
#include "view/ui/shop/UI_ShopItem_EnvObj.h"
#include "view/world/WorldViewComponents.h"

namespace ShopTest {

using PopupTest::Journal;

class ShopFixture : public PopupTest::PopupFixture {
 protected:
  ShopFixture() {
    // The shop's templates carry world-view buttons (the styles button).
    CoreGame::RegisterWorldViewComponents();
    AddShopCatalogue(configs);
    Localization::LocalizationPackage::SetCurrent(&package);
    package.GlobalSources()[0]->ImportCSV(
        "Key,Type,Desc,English [en]\n"
        "label_count_maxcount,Text,,{0}/{1}\n"
        "trade_lot_beauty,Text,,+{0} beauty\n"
        "trade_lot_beauty_special,Text,,+{0} beauty!\n"
        "reason_beauty_2,Text,,Reach beauty 2\n"
        "notification_msg_max_limit,Text,,No more room\n"
        "lot_table,Text,,Table\n");
    Kelvra::Game::LocalizationManager::Init("en");
  }
  ~ShopFixture() override { Localization::LocalizationPackage::SetCurrent(nullptr); }

  void AddObject(const std::string& id, uint32_t beauty, uint32_t seats, uint32_t maxCount) {
    AddShopObject(configs, id, beauty, seats, maxCount);
  }
  config_game::LotType& AddEnvLot(const std::string& lotId,
                                  const std::string& objectId,
                                  const std::string& currency,
                                  uint32_t price,
                                  int32_t sortingOrder) {
    return AddShopEnvLot(configs, lotId, objectId, currency, price, sortingOrder);
  }

  // Two placed tables (ids 11, 12) on grid 1, 100 gold, `vases` vases in
  // the inventory.
  pdata::PDataGameBase Doc(uint32_t vases = 0) {
    pdata::PDataGameBase doc;
    auto* grid = doc.mutable_environments()->add_grids();
    grid->set_gridinvid(1);
    grid->set_gridtypeid("floor");
    for (uint32_t id : {11u, 12u})
      Place(doc, "table_two", id);
    ModelTest::SetToken(doc, "gold", 100);
    if (vases > 0) {
      auto* item = doc.mutable_inventory()->add_envobjects();
      item->set_envobjtypeid("flower_vase");
      item->set_count(vases);
    }
    return doc;
  }
  static pdata::EnvObjEntry& Place(pdata::PDataGameBase& doc,
                                   const std::string& type,
                                   uint32_t id) {
    auto* object = doc.mutable_environments()->add_placedobjects();
    object->set_envobjtypeid(type);
    object->set_envobjinvid(id);
    object->set_parentgridinvid(1);
    return *object;
  }

  void Start(const pdata::PDataGameBase& doc) {
    Load();
    CreateModel();
    ApplyAndFlush(doc);
    BuildUi();
  }

  // A lot widget loaded from its template and mounted with the lot.
  CoreGame::UI_ShopItem_EnvObj& MountLot(const std::string& lotId, const char* path) {
    CoreGame::UI_ShopItem_EnvObj* widget = nullptr;
    CoreGameImpl::ResourceManager::Load<CoreGame::UI_ShopItem_EnvObj>(
        path, owner, {[&widget](CoreGame::UI_ShopItem_EnvObj* w) { widget = w; }});
    EXPECT_NE(widget, nullptr) << path;
    auto* lot = Root().GameShop().FurnitureShopGroup()->LotEntries().TryFind(lotId);
    if (lot == nullptr)
      lot = Root().GameShop().DecorationShopGroup()->LotEntries().TryFind(lotId);
    widget->MountData(*lot->TradeLot(), "Available", "NotAvailable");
    Frame(1);
    return *widget;
  }

  Localization::LocalizationPackage package;
  WorldViewTest::RecordingNotifications notifications{journal};
  CoreGame::WeakCallbacksStorage owner;
};

}  // namespace ShopTest
