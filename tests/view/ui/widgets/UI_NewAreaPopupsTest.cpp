// The area purchase popup and the new-territory popup on their shipped
// templates: the purchase popup gets its area before it shows, sells the
// area's lot, and while the lot is locked is narrow, says so and toasts
// why on a tap; every area opened after loading queues one territory popup,
// two in one update giving two.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/app/AppState.h"
#include "engine/scene/RectTransform.h"
#include "model/state/environment/BM_EnvArea.h"
#include "model/state/environment/BM_Environments.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "tests/view/world/support/RecordingNotifications.h"
#include "view/ui/widgets/UI_BuyAreaWidget.h"
#include "view/ui/widgets/UI_BuyAreaWidget_Frame.h"
#include "view/ui/widgets/UI_NewTerritoryWidget.h"

namespace PopupTest {
namespace {

using Client::View::UI::Widgets::UI_BuyAreaWidget;
using Client::View::UI::Widgets::Frames::UI_BuyAreaWidget_Frame;
using CoreGame::eBuyButtonViewState;
using CoreGame::eWidgetType;

// Number of "terrace_key" in the saved state; the lot and the locked reason refer to the token by
// name.
constexpr int32_t kKeyToken = 9;

class NewAreaPopupsTest : public PopupFixture {
 protected:
  // The lot is tied to its area through its reward, which names "terrace". The areas are added in
  // the order hall, terrace, garden, which fixes the indices 0, 1 and 2 that OpenInDoc takes. The
  // hall owns a grid and so begins open; the other two have none and begin closed.
  NewAreaPopupsTest() {
    for (const char* area : {"hall", "terrace", "garden"})
      configs.structures.emplace_back(area, config_game::EnvStructureType())
          .second.mutable_areadetails();
    configs.grids.emplace_back("floor", config_game::EnvGridType());
    configs.AddSimpleToken("terrace_key", kKeyToken);
    client_view_data::ViewData_SimpleToken key;
    key.set_nothavereasontextid("c_buy_area_locked");
    (*configs.simpleTokensView.mutable_specificsimpletokensdata())["terrace_key"] = key;
    config_game::LotType& lot = configs.AddLot("lot_terrace");
    lot.mutable_price()->mutable_tokens(0)->set_count(5);
    lot.add_requiredsimpletokens("terrace_key");
    lot.mutable_reward()->add_envareas()->set_envareatypeid("terrace");
    Load();
    CreateModel();
    extraFrames = {
        {eWidgetType::BuyArea, "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_BuyArea"},
        {eWidgetType::NewTerritory, "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_NewTerritory"},
    };
    ModelTest::SetToken(doc, "gems", 50);
    Grid(1);
    Area("hall", {1});
    Area("terrace", {});
    Area("garden", {});
    ApplyAndFlush(doc);
    BuildUi();
  }

  void Grid(uint32_t id) {
    auto* grid = doc.mutable_environments()->add_grids();
    grid->set_gridinvid(id);
    grid->set_gridtypeid("floor");
  }
  // Adds an area to the document. An empty grid list makes a closed area.
  pdata::EnvAreaEntry& Area(const std::string& type, std::vector<uint32_t> grids) {
    auto* entry = doc.mutable_environments()->add_areas();
    entry->set_areatypeid(type);
    for (uint32_t grid : grids)
      entry->add_gridinvids(grid);
    return *entry;
  }
  // Opens an area by giving it a grid, which is added to the document first. The model sees
  // nothing until the document is applied, so two calls before one ApplyAndFlush open two areas in
  // a single update.
  void OpenInDoc(int index, uint32_t grid) {
    Grid(grid);
    doc.mutable_environments()->mutable_areas(index)->add_gridinvids(grid);
  }
  GameModels::BM_EnvArea& Terrace() {
    return *Root().EnvironmentsModel().Areas().Elements().at("terrace");
  }
  UI_BuyAreaWidget_Frame& BuyArea() {
    return WidgetFrame<UI_BuyAreaWidget_Frame>(eWidgetType::BuyArea);
  }
  CoreGame::UI_NewTerritoryWidget_Frame& Territory() {
    return WidgetFrame<CoreGame::UI_NewTerritoryWidget_Frame>(eWidgetType::NewTerritory);
  }
  // The popup as the marker opens it: mounted, then shown.
  UI_BuyAreaWidget* OpenBuyArea() {
    // The area must be mounted before the popup shows, because the content sets itself up from it.
    // The frame then lets the content load before it is returned.
    BuyArea().MountData(Terrace());
    BuyArea().ShowWidget(true);
    Frame();
    return BuyArea().Content().Value();
  }
  // Casting to a reference makes a button without a RectTransform throw instead of yielding a
  // wrong width.
  static float Width(CoreGame::UI_PurchaseStateButton& button) {
    return dynamic_cast<Engine::RectTransform&>(button.GetTransform()).SizeDelta().x;
  }

  pdata::PDataGameBase doc;
  // Declared before the recorder that is constructed with it, since members are initialized in
  // this order.
  Journal notes;
  WorldViewTest::RecordingNotifications notifications{notes};
};

TEST_F(NewAreaPopupsTest, ALockedLotIsNarrowSaysSoAndToastsWhyUntilItsTokenIsSet) {
  UI_BuyAreaWidget* content = OpenBuyArea();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->Model(), &Terrace());
  CoreGame::UI_PurchaseStateButton& buy = *content->buyButton.Get();
  // Guards the width check: if the template were 100 wide or less, a width of 100 would not show
  // that the button had been narrowed.
  ASSERT_GT(content->BuyButtonStartWidth(), 100.0f);
  EXPECT_EQ(buy.CurrentBuyState(), eBuyButtonViewState::Custom);
  EXPECT_FLOAT_EQ(Width(buy), 100.0f);
  EXPECT_TRUE(content->lockedTextWidget.Get()->ActiveSelf());
  // Empties the request queue, so that the null after the tap proves that the tap itself sent
  // nothing.
  while (PopRequest() != nullptr) {
  }
  buy.OnTap();
  Frame();
  // The toast must carry the reason text of the missing token, set in the constructor, and not a
  // general message.
  EXPECT_EQ(notes, (Journal{"note:c_buy_area_locked:0"}));
  EXPECT_EQ(PopRequest(), nullptr) << "a locked lot is not bought";
  EXPECT_TRUE(BuyArea().IsActive().Value()) << "a locked tap keeps the popup";

  // The token arrives while the popup is open. The same button must unlock and regain its template
  // width without a new mount.
  ModelTest::SetSimpleTokens(doc, {kKeyToken});
  ApplyAndFlush(doc);
  Frame();
  EXPECT_EQ(buy.CurrentBuyState(), eBuyButtonViewState::Normal);
  EXPECT_FLOAT_EQ(Width(buy), content->BuyButtonStartWidth());
  EXPECT_FALSE(content->lockedTextWidget.Get()->ActiveSelf());
}

TEST_F(NewAreaPopupsTest, AnOpenLotShowsItsPriceAndATapBuysItAndClosesThePopup) {
  // The token is set before the popup opens, so this covers a lot that was never seen locked.
  ModelTest::SetSimpleTokens(doc, {kKeyToken});
  ApplyAndFlush(doc);
  UI_BuyAreaWidget* content = OpenBuyArea();
  ASSERT_NE(content, nullptr);
  ASSERT_FALSE(content->priceList.Get()->priceWidgets.items.empty());
  EXPECT_EQ(content->priceList.Get()->priceWidgets.items[0].Get()->label.Get()->Text(), "5");
  CoreGame::UI_PurchaseStateButton& buy = *content->buyButton.Get();
  ASSERT_EQ(buy.CurrentBuyState(), eBuyButtonViewState::Normal);
  // Requests sent earlier are dropped, so the next one popped belongs to the tap.
  while (PopRequest() != nullptr) {
  }
  buy.OnTap();
  Frame();
  auto request = PopRequest();
  ASSERT_NE(request, nullptr);
  const auto* bought =
      dynamic_cast<const tavrel::MakeInGamePurchaseRequest*>(&request->RequestData());
  ASSERT_NE(bought, nullptr) << request->RequestData().GetTypeName();
  // The popup was given the area alone; it has to find the lot whose reward contains that area.
  EXPECT_EQ(bought->lottypeid(), "lot_terrace");
  EXPECT_FALSE(BuyArea().IsActive().Value());
  EXPECT_EQ(content->Model(), nullptr) << "the area goes when hiding completes";
  EXPECT_TRUE(notes.empty());
}

TEST_F(NewAreaPopupsTest, TwoAreasOpenedInOneUpdateQueueTwoTerritoryPopupsAndEachSkipCountsOneOff) {
  CoreGame::AppState::StateCompleteLoadingEvent().Invoke(nullptr);
  Frame();
  // The hall was open when loading completed, so the count must start at 0 and not at 1.
  EXPECT_EQ(Territory().OpenedAreasCount(), 0) << "areas open before loading count for nothing";
  // Index 1 is the terrace and index 2 the garden; both changes go into one update.
  OpenInDoc(1, 2);
  OpenInDoc(2, 3);
  ApplyAndFlush(doc);
  Frame();
  // Both openings are counted at once, although one popup shows at a time.
  EXPECT_EQ(Territory().OpenedAreasCount(), 2);
  CoreGame::UI_NewTerritoryWidget* first = Territory().Content().Value();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->territoryWindow.Get()->IsActive().Value());
  first->skipButton.Get()->OnTap();
  Frame();
  EXPECT_EQ(Territory().OpenedAreasCount(), 1);
  // The content is fetched again because the first popup may have taken its own down with it. The
  // frame must still be active, now for the second area.
  CoreGame::UI_NewTerritoryWidget* second = Territory().Content().Value();
  ASSERT_NE(second, nullptr) << "the second popup follows";
  EXPECT_TRUE(Territory().IsActive().Value());
  second->skipButton.Get()->OnTap();
  Frame();
  EXPECT_EQ(Territory().OpenedAreasCount(), 0);
  EXPECT_FALSE(Territory().IsActive().Value());
}

}  // namespace
}  // namespace PopupTest
