// Shop tabs and the shop screen on the shipped templates: the order of a
// fill, one widget per lot id however fills overlap, reuse without a
// remount, searches, and the frame's pending show command.
#include <gtest/gtest.h>

#include "core/app/AppState.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/scene/SceneObject.h"
#include "tests/view/ui/shop/ShopFixture.h"
#include "view/ui/shop/UI_BuySingleLotScreen.h"
#include "view/ui/shop/UI_EditEnvObjectHUD.h"
#include "view/ui/shop/UI_ShopScreen.h"
#include "view/ui/shop/UI_ShopScreen_Frame.h"
#include "view/ui/shop/UI_ShopTab.h"

namespace ShopTest {
namespace {

using CoreGame::UI_ShopScreen;
using CoreGame::UI_ShopTab;
using CoreGame::UI_TradeLot;

class UI_ShopTabTest : public ShopFixture {
 protected:
  // The loaded state is static, so it outlives a test. Resetting it in the destructor also covers
  // a test that an ASSERT ended early; otherwise the next test's shop would start under the
  // frame-by-frame loading that the overlap test turns on.
  ~UI_ShopTabTest() override { CoreGame::AppState::SetStateLoaded(false); }

  // Every caller runs Start first. One frame is enough for the first fill: with the loaded state
  // off, the tests find the tabs complete as soon as this returns. The returned reference is a
  // component in the scene, so the caller does not own it.
  UI_ShopScreen& LoadShop() {
    auto source =
        Engine::Resources::Current()->LoadTemplate("Prefabs/UI/Screens/Content/UI_ShopScreen");
    EXPECT_NE(source, nullptr);
    Engine::SceneObject& o =
        CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
    auto* found = o.GetComponent<UI_ShopScreen>();
    EXPECT_NE(found, nullptr);
    Frame(1);
    return *found;
  }
  // Reads the lots in child order, which is the order a refill has to get right. Children without
  // a lot widget, or whose widget has no model, are left out, so the list may be shorter than the
  // container; a null container gives an empty list.
  static std::vector<std::string> Ids(const Engine::RectTransform* container) {
    std::vector<std::string> ids;
    if (container == nullptr)
      return ids;
    for (size_t i = 0; i < container->GetSceneObject().ChildCount(); ++i) {
      auto* lot = container->GetSceneObject().Child(i).GetComponent<UI_TradeLot>();
      if (lot != nullptr && lot->CurrentModel() != nullptr)
        ids.push_back(lot->CurrentModel()->LotTypeId());
    }
    return ids;
  }
};

// Two containers split the tab: a lot at its limit goes to the owned one, and the rest are ordered
// by state in the other. table_lot can be bought and comes first; lamp_lot still waits for a token
// and comes second.
TEST_F(UI_ShopTabTest, AFillOrdersToBuyByStateAndShowsOwnedOnlyWhenAny) {
  pdata::PDataGameBase doc = Doc();
  Start(doc);
  UI_ShopScreen& screen = LoadShop();
  UI_ShopTab& furniture = *screen.tabFurniture.Get();
  EXPECT_TRUE(furniture.IsLoadingComplete().Value());
  EXPECT_TRUE(screen.IsReadyToControl().Value());
  EXPECT_EQ(Ids(furniture.toBuyContainer.Get()),
            (std::vector<std::string>{"table_lot", "lamp_lot"}))
      << "buyable, then blocked by progress";
  EXPECT_FALSE(furniture.ownedContainerParent.Get()->ActiveSelf()) << "nothing at its limit";

  // Two more tables: the table reaches its limit and moves, not remounted.
  UI_TradeLot* table = furniture.FindLot("table_lot");
  // The table lot starts at 2 of 4, so these two placements make 4 of 4.
  Place(doc, "table_two", 13);
  Place(doc, "table_two", 14);
  ApplyAndFlush(doc);
  // Applying the document updates the model; the test then calls the fill itself to regroup the
  // lots.
  furniture.FillLots();
  // Comparing addresses shows that the widget was carried over to the other container: a remounted
  // one would be found under the same id but could be a different object.
  EXPECT_EQ(furniture.FindLot("table_lot"), table);
  EXPECT_EQ(Ids(furniture.toBuyContainer.Get()), (std::vector<std::string>{"lamp_lot"}));
  EXPECT_EQ(Ids(furniture.ownedContainer.Get()), (std::vector<std::string>{"table_lot"}));
  EXPECT_TRUE(furniture.ownedContainerParent.Get()->ActiveSelf());
  // The count spans both containers, so the move must not leave a second entry behind.
  EXPECT_EQ(furniture.LotCount(), 2u);
}

// The steps share one tab and run in order, each starting from the child order the last one left.
// So the second step checks that a refill with nothing to change keeps the order, and the third
// has to move table_lot back in front of lamp_lot.
TEST_F(UI_ShopTabTest, RefillsReorderTheWidgetsTheyKeepAndLeaveAnUnchangedOrder) {
  pdata::PDataGameBase doc = Doc();
  Start(doc);
  UI_ShopTab& furniture = *LoadShop().tabFurniture.Get();
  const std::vector<std::string> byState{"table_lot", "lamp_lot"};
  ASSERT_EQ(Ids(furniture.toBuyContainer.Get()), byState);
  UI_TradeLot* table = furniture.FindLot("table_lot");
  UI_TradeLot* lamp = furniture.FindLot("lamp_lot");
  // Lots with an object in the inventory come ahead of those without. With only a lamp stored the
  // order is lamp_lot, table_lot; with both stored neither has that advantage and the sorting
  // order decides, giving table_lot, lamp_lot.
  struct Step {
    const char* name;
    std::vector<std::string> inInventory;
    std::vector<std::string> toBuy;
  };
  for (const Step& step :
       {Step{"a lamp in the inventory goes first", {"lamp"}, {"lamp_lot", "table_lot"}},
        Step{"the same refill again", {"lamp"}, {"lamp_lot", "table_lot"}},
        Step{"both in the inventory: by sorting order", {"lamp", "table_two"}, byState}}) {
    SCOPED_TRACE(step.name);
    // Each step states the whole inventory. Without the clearing, the second step would add
    // another lamp entry to the one from the first step.
    doc.mutable_inventory()->clear_envobjects();
    for (const std::string& type : step.inInventory) {
      auto* item = doc.mutable_inventory()->add_envobjects();
      item->set_envobjtypeid(type);
      item->set_count(1);
    }
    ApplyAndFlush(doc);
    furniture.FillLots();
    EXPECT_EQ(Ids(furniture.toBuyContainer.Get()), step.toBuy);
    EXPECT_EQ(furniture.FindLot("table_lot"), table) << "moved, not remounted";
    EXPECT_EQ(furniture.FindLot("lamp_lot"), lamp);
  }
}

TEST_F(UI_ShopTabTest, OverlappingFillsEndWithOneWidgetPerLot) {
  Start(Doc());
  UI_ShopScreen& screen = LoadShop();
  UI_ShopTab& decoration = *screen.tabDecoration.Get();
  // A tab whose widgets are gone loads them again, now one frame at a time.
  CoreGame::BaseUtils::Destroy(&decoration.FindLot("vase_lot")->GetSceneObject());
  // The frame lets the destruction take effect, so that the tab no longer finds the lot and the
  // next fill has something to load.
  Frame(1);
  // Turned on only after the shop has loaded, so that the first fill is already complete and just
  // this reload is spread over frames. That leaves a load pending between the two FillLots calls,
  // which is the overlap under test.
  CoreGame::AppState::SetStateLoaded(true);
  EXPECT_EQ(decoration.FindLot("vase_lot"), nullptr);
  decoration.FillLots();
  decoration.FillLots();
  EXPECT_EQ(decoration.PendingLoads(), 1u) << "the second fill starts no second load";
  EXPECT_FALSE(decoration.IsLoadingComplete().Value());
  // The tab's flag is read straight after the fills, the screen's only after a Flush and before
  // the frames that finish the load.
  Flush();
  EXPECT_FALSE(screen.IsReadyToControl().Value());
  Frame(4);
  EXPECT_EQ(decoration.PendingLoads(), 0u);
  EXPECT_TRUE(decoration.IsLoadingComplete().Value());
  // Counted by walking the entries, because FindLot returns a single widget and would hide a
  // duplicate. LotAt's result is checked for null before its model is read.
  size_t vases = 0;
  for (size_t i = 0; i < decoration.LotCount(); ++i)
    if (decoration.LotAt(i) != nullptr &&
        decoration.LotAt(i)->CurrentModel()->LotTypeId() == "vase_lot")
      ++vases;
  EXPECT_EQ(vases, 1u);
}

TEST_F(UI_ShopTabTest, SearchesPreferLotsBelowTheirLimit) {
  pdata::PDataGameBase doc = Doc();
  // Puts table_lot at 4 of 4 while lamp_lot stays below its limit, though locked by progress. The
  // searches below depend on that difference.
  Place(doc, "table_two", 13);
  Place(doc, "table_two", 14);
  Start(doc);
  UI_ShopScreen& screen = LoadShop();
  UI_ShopTab& furniture = *screen.tabFurniture.Get();
  using Lot = GameModels::BM_TradeLot;
  auto isTable = [](const Lot& l) { return l.LotTypeId() == "table_lot"; };
  auto isLamp = [](const Lot& l) { return l.LotTypeId() == "lamp_lot"; };
  // The order of the predicates outranks the limit: isTable already has a match, so the lamp is
  // not chosen although it is below its limit.
  Lot* found = furniture.FindTradeLot(std::vector<UI_ShopTab::LotMatch>{isTable, isLamp});
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->LotTypeId(), "table_lot") << "the first predicate's lot, even at its limit";
  // Here one predicate accepts both lots, so the limit decides between them: the table is at 4 of
  // 4 and the lamp wins, even though it still cannot be bought.
  UI_TradeLot* any = furniture.FindLot([](const UI_TradeLot&) { return true; });
  ASSERT_NE(any, nullptr);
  EXPECT_EQ(any->CurrentModel()->LotTypeId(), "lamp_lot") << "below its limit wins";
  EXPECT_TRUE(furniture.HasLot("lamp_lot"));
  // vase_lot exists, but in the decoration tab; the lookup covers this tab's lots alone.
  EXPECT_FALSE(furniture.HasLot("vase_lot"));
  // static_cast makes no check at run time, so the decoration slot of the screen template has to
  // hold a UI_ShopTab_Decoration.
  auto best = static_cast<CoreGame::UI_ShopTab_Decoration*>(screen.tabDecoration.Get())
                  ->TryFindAvailableLot_MaxBeauty();
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(*best, "vase_lot");
}

// Both calls report before they return, as no frame runs ahead of the size check. A search without
// a result still calls back, with null, so a caller waiting for an answer gets one either way.
TEST_F(UI_ShopTabTest, ShowElementFindsTheTabAndReportsTheWidgetOrNull) {
  Start(Doc());
  UI_ShopScreen& screen = LoadShop();
  std::vector<Engine::SceneObject*> shown;
  CoreGame::UI_ShopScreen::ShowedCallback callback(
      owner, {[&shown](Engine::SceneObject* o) { shown.push_back(o); }});
  // The tag is the prefix UI_Shop_Lot_ followed by the lot id, while the next call passes a plain
  // name that matches nothing.
  screen.ShowElement("UI_Shop_Lot_vase_lot", &callback, false, true);
  screen.ShowElement("no_such_lot", &callback, false, false);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], &screen.tabDecoration.Get()->FindLot("vase_lot")->GetSceneObject())
      << "a game tag of the widget names its lot";
  EXPECT_EQ(shown[1], nullptr);
  // This is the tab of the lot the first call found; the failed second call must not move away
  // from it.
  EXPECT_EQ(screen.CurrentTabIndex(), 2) << "the decoration tab, left as it was";
}

}  // namespace
}  // namespace ShopTest

namespace ShopTest {
namespace {

// Every shop template loads through the real registry and binds its parts.
TEST_F(ShopFixture, ShopTemplatesBindTheirParts) {
  Start(Doc());
  // The member has is a plain function pointer, so only lambdas without captures fit. Each one
  // looks for the component on the instantiated root object.
  struct Case {
    const char* path;
    bool (*has)(const Engine::SceneObject&);
  };
  const auto lot = [](const Engine::SceneObject& o) {
    return o.GetComponent<CoreGame::UI_ShopItem_EnvObj>() != nullptr;
  };
  for (const Case& c : {
           Case{"Prefabs/UI/Shop/UI_ShopLot_Ingredients_Default", lot},
           Case{"Prefabs/UI/Shop/UI_ShopLot_Ingredients_Special", lot},
           Case{"Prefabs/UI/Shop/UI_ShopLot_Furniture_Default", lot},
           Case{"Prefabs/UI/Shop/UI_ShopLot_Furniture_Special", lot},
           Case{"Prefabs/UI/Shop/UI_ShopLot_Decor_Default", lot},
           Case{"Prefabs/UI/Shop/UI_ShopLot_Decor_Special", lot},
           Case{"Prefabs/UI/Shop/UI_EditEnvObjectHUD",
                [](const Engine::SceneObject& o) {
                  return o.GetComponent<CoreGame::UI_EditEnvObjectHUD>() != nullptr;
                }},
           Case{"Prefabs/UI/Screens/Content/UI_BuySingleLotScreen",
                [](const Engine::SceneObject& o) {
                  return o.GetComponent<CoreGame::UI_BuySingleLotScreen>() != nullptr;
                }},
           Case{"Prefabs/UI/Screens/Content/UI_ShopScreen",
                [](const Engine::SceneObject& o) {
                  return o.GetComponent<CoreGame::UI_ShopScreen>() != nullptr;
                }},
       }) {
    auto source = Engine::Resources::Current()->LoadTemplate(c.path);
    // A missing template ends the test, since its root is used next. A missing component is only
    // an EXPECT, so the remaining templates still get checked.
    ASSERT_NE(source, nullptr) << c.path;
    Engine::SceneObject& o =
        CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
    EXPECT_TRUE(c.has(o)) << c.path;
  }
}

}  // namespace
}  // namespace ShopTest

namespace ShopTest {
namespace {

// The frame's one pending command runs when the content is ready and again
// at every later ready-to-control, until ClearOldModel drops it.
TEST_F(ShopFixture, AShowCommandRunsAtEachReadyToControlUntilCleared) {
  Start(Doc());
  auto source = Engine::Resources::Current()->LoadTemplate("Prefabs/UI/Screens/UI_Screen_Shop");
  ASSERT_NE(source, nullptr);
  Engine::SceneObject& o = CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
  auto* frame = o.GetComponent<CoreGame::UI_ShopScreen_Frame>();
  ASSERT_NE(frame, nullptr);
  frame->Init(CoreGame::eScreenType::Shop);
  // The controller's table is indexed by screen type. Filling the Shop slot by hand makes the
  // later ShowScreen calls act on this frame.
  controller->screenTable[static_cast<size_t>(CoreGame::eScreenType::Shop)] = frame;

  std::vector<std::string> shown;
  // Issued before ShowScreen, so there is no content yet to search. The callback records a null
  // result as the text "null", which the later name check on shown[0] would catch.
  frame->ShowFurnitureLot("table_lot",
                          CoreGame::IUI_ShopScreen_Frame::ShowedCallback(
                              owner, {[&shown](Engine::SceneObject* lot) {
                                shown.push_back(lot != nullptr ? lot->Name() : "null");
                              }}),
                          false, true);
  EXPECT_TRUE(shown.empty()) << "kept until the content is ready";
  controller->ShowScreen(CoreGame::eScreenType::Shop);
  Frame(4);
  ASSERT_FALSE(shown.empty());
  // How often opening alone runs the command is left open; the count is just a baseline for the
  // comparison after the reload.
  const size_t runs = shown.size();
  CoreGame::UI_ShopScreen* content = frame->Content().Value();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->CurrentTabIndex(), 1);
  CoreGame::UI_TradeLot* table = content->tabFurniture.Get()->FindLot("table_lot");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(shown[0], table->GetSceneObject().Name());
  EXPECT_TRUE(table->IsGlowing());

  // A tab that loads again makes the content not ready, then ready: the
  // command runs again.
  CoreGame::UI_ShopTab& decoration = *content->tabDecoration.Get();
  CoreGame::BaseUtils::Destroy(&decoration.FindLot("vase_lot")->GetSceneObject());
  Frame(1);
  // Makes the reload take frames, so the content really passes through not ready. This test runs
  // on ShopFixture, without UI_ShopTabTest's destructor, so the state is switched back by hand
  // below; no ASSERT stands between the two calls that could skip the reset.
  CoreGame::AppState::SetStateLoaded(true);
  decoration.FillLots();
  Frame(6);
  CoreGame::AppState::SetStateLoaded(false);
  EXPECT_EQ(decoration.PendingLoads(), 0u);
  EXPECT_NE(decoration.FindLot("vase_lot"), nullptr);
  EXPECT_TRUE(content->IsReadyToControl().Value());
  EXPECT_GT(shown.size(), runs) << "run again at the next ready-to-control";
  // A new baseline: from here on the count must stay the same.
  const size_t rerun = shown.size();

  // Unloading the content drops the command: a plain opening shows the last tab.
  controller->ShowScreen(CoreGame::eScreenType::Ovenry);
  Frame(4);
  EXPECT_EQ(frame->CurrentShopScreenData(), nullptr);
  // The content is loaded anew, yet it opens on tab 1 again: the frame keeps LastOpenedTabIndex
  // across the unload.
  controller->ShowScreen(CoreGame::eScreenType::Shop);
  Frame(4);
  EXPECT_EQ(shown.size(), rerun);
  ASSERT_NE(frame->Content().Value(), nullptr);
  EXPECT_EQ(frame->Content().Value()->CurrentTabIndex(), 1);
  EXPECT_EQ(frame->LastOpenedTabIndex, 1);
}

}  // namespace
}  // namespace ShopTest
