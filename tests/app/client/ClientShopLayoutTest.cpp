// The shop reached by taps from a new profile lays out apart on the phone's
// screen and on the small screens of the picture and input tests: the tab
// buttons, the decoration tab's styles button, the title and the close
// button meet none of each other, and no lot card of the tab showing meets
// any of them.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/UiBoxes.h"
#include "view/ui/shop/UI_ShopScreen.h"
#include "view/ui/shop/UI_ShopTab.h"
#include "view/ui/shop/UI_TradeLot.h"
#include "view/ui/shop/UI_WidgetsToggle.h"

namespace {

using ClientTest::Box;
using ClientTest::BoxOf;
using CoreGame::eScreenType;

class ClientShopLayout : public ClientTest::ClientTestBed,
                         public ::testing::WithParamInterface<ClientTest::ScreenSize> {
 protected:
  ClientShopLayout() : ClientTestBed("client-shop-layout") {}
  ClientTest::ScopedScreenSize screenSize{GetParam()};
};

TEST_P(ClientShopLayout, TabsStylesButtonAndLotCardsLieApart) {
  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  CoreGame::UI_ShopScreen* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  CoreGame::UI_WidgetsToggle* toggle = shop->tabsToggle.Get();
  ASSERT_NE(toggle, nullptr);
  ASSERT_EQ(toggle->Count(), 3u);
  const std::array<CoreGame::UI_ShopTab*, 3> tabs{
      shop->tabIngredients.Get(), shop->tabFurniture.Get(), shop->tabDecoration.Get()};
  Engine::SceneObject* styles = Find(shop->GetSceneObject(), "StylesBtn");
  ASSERT_NE(styles, nullptr);

  for (int32_t index = 0; index < 3; ++index) {
    SCOPED_TRACE("tab " + std::to_string(index));
    if (shop->CurrentTabIndex() != index) {
      ASSERT_NO_FATAL_FAILURE(TapShopTab(*client, index));
    }
    // What stays in place over the list.
    ClientTest::NamedBoxes fixed;
    for (size_t i = 0; i < toggle->Count(); ++i) {
      const Engine::SceneObject& button = toggle->At(i)->button.Get()->GetSceneObject();
      ASSERT_TRUE(button.ActiveInHierarchy());
      fixed.emplace_back(button.Name() + " tab button", BoxOf(button));
    }
    for (const char* name : {"Title", "CloseBtn"}) {
      Engine::SceneObject* part = Find(shop->GetSceneObject(), name);
      ASSERT_NE(part, nullptr) << name;
      fixed.emplace_back(name, BoxOf(*part));
    }
    EXPECT_EQ(styles->ActiveInHierarchy(), index == 2) << "the styles button goes with its tab";
    if (styles->ActiveInHierarchy())
      fixed.emplace_back("StylesBtn", BoxOf(*styles));
    ClientTest::ExpectApart(fixed);

    CoreGame::UI_ShopTab* tab = tabs[static_cast<size_t>(index)];
    ASSERT_NE(tab->scrollContainer.Get(), nullptr);
    std::vector<CoreGame::UI_TradeLot*> cards;
    tab->scrollContainer.Get()->GetSceneObject().GetComponentsInChildren(cards);
    ASSERT_FALSE(cards.empty()) << "the tab shows its lots";
    for (const CoreGame::UI_TradeLot* card : cards) {
      const Box box = BoxOf(card->GetSceneObject());
      for (const auto& [name, part] : fixed)
        EXPECT_FALSE(box.Meets(part))
            << card->GetSceneObject().Name() << " card " << box << " meets " << name << " " << part;
    }
  }
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

INSTANTIATE_TEST_SUITE_P(PhoneAndSmallScreens,
                         ClientShopLayout,
                         ::testing::ValuesIn(ClientTest::cLayoutScreens),
                         ClientTest::LayoutScreenName);

}  // namespace
