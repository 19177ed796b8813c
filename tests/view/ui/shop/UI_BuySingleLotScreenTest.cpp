// The single-lot screen opened through the lot screens seam: mounted before
// it shows, and a purchase that survives a screen which hides at once.
#include <gtest/gtest.h>

#include "client_view_data/view_data_tokens.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/logging/CapturingAppender.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/ui/TextLabel.h"
#include "model/commerce/BM_TradeLots.h"
#include "requests/Request.h"
#include "tests/view/ui/shop/ShopFixture.h"
#include "view/ui/shop/UI_BuySingleLotScreen.h"
#include "view/world/ui/IUI_LotScreens.h"

namespace ShopTest {
namespace {

using CoreGame::eScreenType;
using CoreGame::UI_BuySingleLotScreen;
using CoreGame::UI_BuySingleLotScreen_Frame;

class UI_BuySingleLotScreenTest : public ShopFixture {
 protected:
  // The lot has to be in the configs before Start, which loads them and creates the model. The
  // checks are EXPECT because gtest's ASSERT macros cannot be used in a constructor.
  UI_BuySingleLotScreenTest() {
    config_game::LotType& lot = configs.AddLot("energy_pack");
    auto* gold = lot.mutable_reward()->add_tokens();
    gold->set_tokentypeid("gold");
    gold->set_count(30);
    configs.tokensView.emplace_back("gold", client_view_data::ViewData_Token());
    pdata::PDataGameBase doc = Doc();
    ModelTest::SetToken(doc, "gems", 5);
    Start(doc);
    auto source = Engine::Resources::Current()->LoadTemplate(
        "Prefabs/UI/Screens/UI_Screen_BuySingleLotScreen");
    EXPECT_NE(source, nullptr);
    Engine::SceneObject& o =
        CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
    frame = o.GetComponent<UI_BuySingleLotScreen_Frame>();
    EXPECT_NE(frame, nullptr);
    frame->Init(eScreenType::BuySingleLotScreen);
    // Puts the frame in the controller's table under its screen type, so opening that screen
    // through the seam reaches this very instance.
    controller->screenTable[static_cast<size_t>(eScreenType::BuySingleLotScreen)] = frame;
  }

  // `at` throws on an unknown id, so a lot missing from the model fails the test at once.
  GameModels::BM_TradeLot& Lot() { return *Root().TradeLots().Lots().at("energy_pack"); }

  UI_BuySingleLotScreen_Frame* frame = nullptr;
};

TEST_F(UI_BuySingleLotScreenTest, TheSeamOpensItMountedAndABuyGoesBackOnceTheRequestExists) {
  CoreGame::IUI_LotScreens* screens = CoreGame::IUI_LotScreens::Instance();
  ASSERT_NE(screens, nullptr) << "the UI manager installs the lot screens";
  screens->OpenSingleLot(Lot());
  // Read before any frame has run, so the mounting must happen inside OpenSingleLot itself.
  EXPECT_EQ(frame->LotModel(), &Lot()) << "mounted before it shows";
  Frame(3);
  UI_BuySingleLotScreen* content = frame->Content().Value();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->Model(), &Lot());
  EXPECT_EQ(content->headerLabel.Get()->Text(), "buy_single_lot_screen_header_default");
  EXPECT_FALSE(content->priceLabel.Get()->Text().empty());

  content->purchaseButton.Get()->OnTap();
  Frame(3);
  // PopRequest takes the request out of the queue, which is why the second call below can show
  // that the tap sent exactly one.
  auto request = PopRequest();
  const auto* purchase = As<tavrel::MakeInGamePurchaseRequest>(request);
  ASSERT_NE(purchase, nullptr) << "the purchase was not lost to the hide";
  EXPECT_EQ(purchase->lottypeid(), "energy_pack");
  EXPECT_EQ(PopRequest(), nullptr) << "one request";
  EXPECT_EQ(controller->CurrentScreen(), std::optional<eScreenType>(eScreenType::Ovenry));
  // The content no longer has a model, yet the request carries the lot's id: the purchase has to
  // take what it needs before the hide clears it.
  EXPECT_EQ(content->Model(), nullptr) << "hidden and emptied";
  EXPECT_TRUE(content->priceLabel.Get()->Text().empty());
}

TEST_F(UI_BuySingleLotScreenTest, CloseGoesBackWithoutBuying) {
  CoreGame::IUI_LotScreens::Instance()->OpenSingleLot(Lot());
  Frame(3);
  UI_BuySingleLotScreen* content = frame->Content().Value();
  ASSERT_NE(content, nullptr);
  content->closeButton.Get()->OnTap();
  Frame(3);
  // Leaving the screen alone must not look like a purchase.
  EXPECT_EQ(PopRequest(), nullptr);
  EXPECT_EQ(controller->CurrentScreen(), std::optional<eScreenType>(eScreenType::Ovenry));
}

// The bank opened for a package lot scrolls to it: the command reaches the
// frame before the screen shows, with no glow; an unknown lot opens nothing.
TEST_F(UI_BuySingleLotScreenTest, TheBankOpensScrolledToThePackageAndAnUnknownLotOpensNothing) {
  CoreGame::IUI_LotScreens* screens = CoreGame::IUI_LotScreens::Instance();
  ASSERT_NE(screens, nullptr);
  // Clears what the set-up recorded, so the comparison below sees the scroll command alone.
  journal.clear();
  screens->OpenBankPackage("energy_pack");
  // Checked before the first frame, while the screen change is checked after three: the command
  // must not wait for the bank to appear.
  EXPECT_EQ(journal, (UiTest::Journal{"bank.scroll:package:energy_pack"}));
  Frame(3);
  EXPECT_EQ(controller->CurrentScreen(), std::optional<eScreenType>(eScreenType::Bank));

  // Returns from the bank first. If it were still the current screen, an unknown lot that wrongly
  // opened it could not be told from one that opened nothing.
  controller->ShowScreen(eScreenType::Ovenry);
  Frame(3);
  journal.clear();
  // Started just before the call, so the one expected message is the one about the unknown id.
  CoreGame::ScopedLogCapture logs("UI_LotScreens");
  screens->OpenBankPackage("no_such_lot");
  Frame(3);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(controller->CurrentScreen(), std::optional<eScreenType>(eScreenType::Ovenry));
  ASSERT_EQ(logs.Count(), 1u);
  EXPECT_NE(logs.Messages().front().find("no_such_lot"), std::string::npos);
}

}  // namespace
}  // namespace ShopTest
