// Every screen on the bundled UI scene lays its title and close button out in
// the area its HUD bars leave: on the phone's 1080 x 1920 screen and on the
// small screens the picture and input tests use, neither rectangle meets a
// HUD bar the screen's row of the mask enables, nor each other.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/ScreenParts.h"
#include "tests/app/client/support/UiBoxes.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_Notifications.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/shell/UI_SettingsScreen.h"
#include "view/ui/shop/UI_ShopScreen.h"
#include "view/ui/shop/UI_ShopTab.h"
#include "view/ui/shop/UI_TradeLot.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::eWidgetType;
using CoreGame::UI_Manager;

using ClientTest::ScreenParts;

const std::array<ScreenParts, CoreGame::cScreenTypesCount>& Screens() {
  return ClientTest::ScreenPartsTable();
}

constexpr std::array<eWidgetType, 4> cHudBars{eWidgetType::HUD_Top, eWidgetType::HUD_MiddleLeft,
                                              eWidgetType::HUD_Bottom,
                                              eWidgetType::HUD_MiddleRight};

using ClientTest::Box;
using ClientTest::BoxOf;

// The first object below `root` at `path` (a content's name is its own).
Engine::SceneObject* FindBelow(Engine::SceneObject& root, const std::string& path) {
  std::vector<Engine::SceneObject*> below{&root};
  root.GetDescendants(below);
  for (Engine::SceneObject* object : below)
    if (Engine::SceneObject* found = object->Find(path))
      return found;
  return nullptr;
}

// The current screen's title and close button meet no HUD bar its mask row
// enables, nor each other.
void ExpectClearOfTheHud(const ScreenParts& screen) {
  CoreGame::UI_ScreensControllerBase* controller = UI_Manager::Instance().ScreensController();
  ASSERT_NE(controller, nullptr);
  Engine::SceneObject& root = UI_Manager::Instance().CurrentScreenPtr()->GetSceneObject();
  ClientTest::NamedBoxes parts;
  for (const char* path : screen.All()) {
    Engine::SceneObject* part = FindBelow(root, path);
    ASSERT_NE(part, nullptr) << path;
    EXPECT_TRUE(part->ActiveInHierarchy()) << path;
    parts.emplace_back(path, BoxOf(*part));
  }
  const auto& row = controller->ScreenMask()[static_cast<size_t>(screen.type)];
  for (const eWidgetType bar : cHudBars) {
    CoreGame::UI_ScreenWidget* widget = UI_Manager::Instance().GetScreenWidget(bar);
    ASSERT_NE(widget, nullptr);
    if (!row[static_cast<size_t>(bar)])
      continue;
    const Box barBox = BoxOf(widget->GetSceneObject());
    for (const auto& [path, box] : parts)
      EXPECT_FALSE(box.Meets(barBox))
          << path << " " << box << " meets " << CoreGame::ToString(bar) << " " << barBox;
  }
  ClientTest::ExpectApart(parts);
}

class ClientScreenLayout : public ClientTest::ClientTestBed,
                           public ::testing::WithParamInterface<ClientTest::ScreenSize> {
 protected:
  ClientScreenLayout() : ClientTestBed("client-screen-layout") {}
  ClientTest::ScopedScreenSize screenSize{GetParam()};
};

TEST(ClientScreenLayoutTable, ListsEveryScreenTypeInItsOrder) {
  for (size_t i = 0; i < Screens().size(); ++i)
    EXPECT_EQ(Screens()[i].type, static_cast<eScreenType>(i)) << "row " << i;
}

TEST_P(ClientScreenLayout, NoTitleOrCloseButtonMeetsAnEnabledHudBarOrEachOther) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  client->Step();
  ASSERT_NE(UI_Manager::Instance().ScreensController(), nullptr);
  for (const ScreenParts& screen : Screens()) {
    SCOPED_TRACE(CoreGame::ToString(screen.type));
    UI_Manager::Instance().ShowScreen(screen.type);
    // Past the screen's opening, when its buttons take taps.
    for (int i = 0; i < 60; ++i)
      client->Step();
    ASSERT_EQ(Current(), screen.type);
    if (screen.type == eScreenType::Settings) {
      auto* settings = OnCurrentScreen<CoreGame::UI_SettingsScreen>();
      ASSERT_NE(settings, nullptr);
      // Shown as its button does (the new profile's tutorial holds taps).
      ASSERT_NE(settings->chooseLanguageWidget.Get(), nullptr);
      settings->chooseLanguageWidget.Get()->ShowWidget(true);
      for (int i = 0; i < 60; ++i)
        client->Step();
    }
    ExpectClearOfTheHud(screen);
    UI_Manager::Instance().ShowScreen(eScreenType::Ovenry);
    client->Step();
  }
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

class ClientBeautyNotification : public ClientTest::ClientTestBed {
 protected:
  ClientBeautyNotification() : ClientTestBed("client-beauty-notification") {}
};

// The beauty progress shows over the restaurant when a placed decoration
// raises the beauty; the bank, opened by its HUD button, takes it down
// rather than opening under it.
TEST_F(ClientBeautyNotification, OpeningTheBankTakesTheBeautyProgressDown) {
  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  CoreGame::UI_NotificationWidget* beauty =
      CoreGame::UI_Notifications::Instance().beautyLevelNotification.Get();
  ASSERT_NE(beauty, nullptr) << "the scene wires the beauty notification";
  ASSERT_FALSE(beauty->IsActive().Value());
  const int32_t vases = Placed("flower_vase");

  // A vase from the decoration tab, bought and placed by taps.
  CoreGame::UI_ShopScreen* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_NO_FATAL_FAILURE(TapShopTab(*client, 2));
  CoreGame::UI_TradeLot* vase = shop->tabDecoration.Get()->FindLot("vase_lot");
  ASSERT_NE(vase, nullptr);
  ASSERT_NO_FATAL_FAILURE(BuyAndPlace(*vase, 2));
  for (int i = 0; i < 60 && !beauty->IsActive().Value(); ++i)
    client->Step();
  ASSERT_EQ(Placed("flower_vase"), vases + 1);
  ASSERT_TRUE(beauty->IsActive().Value()) << "the placed vase's beauty shows";
  ASSERT_EQ(Current(), eScreenType::Ovenry);

  CoreGame::UI_ScreenWidget* bottom =
      UI_Manager::Instance().GetScreenWidget(eWidgetType::HUD_Bottom);
  ASSERT_NE(bottom, nullptr);
  Engine::SceneObject* bankButton = bottom->GetSceneObject().Find("BankBtn");
  ASSERT_NE(bankButton, nullptr);
  ASSERT_TRUE(Taps().TapUi(*bankButton));
  ASSERT_EQ(Current(), eScreenType::Bank);
  // Gone with the tap, not after its stay time.
  EXPECT_FALSE(beauty->IsActiveSelf().Value());
  EXPECT_FALSE(beauty->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

class ClientScreenLayoutByTaps : public ClientTest::ClientTestBed {
 protected:
  ClientScreenLayoutByTaps() : ClientTestBed("client-screen-layout-taps") {}
};

// The road a player takes: after the first run, the bank from its HUD
// button and the language chooser from the settings' button lay out clear
// of the HUD, and each closes by its own button.
TEST_F(ClientScreenLayoutByTaps, TheBankAndTheLanguageChooserOpenedByTapsClearTheHud) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  client->Step();
  ClientTest::PlayFirstTutorial(*client);
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  CoreGame::UI_ScreenWidget* bottom =
      UI_Manager::Instance().GetScreenWidget(eWidgetType::HUD_Bottom);
  ASSERT_NE(bottom, nullptr);
  const auto screenPart = [](const char* path) {
    return FindBelow(UI_Manager::Instance().CurrentScreenPtr()->GetSceneObject(), path);
  };

  Engine::SceneObject* bankButton = bottom->GetSceneObject().Find("BankBtn");
  ASSERT_NE(bankButton, nullptr);
  ASSERT_TRUE(Taps().TapUi(*bankButton, 60));
  ASSERT_EQ(Current(), eScreenType::Bank);
  ExpectClearOfTheHud(Screens()[static_cast<size_t>(eScreenType::Bank)]);
  ASSERT_NE(screenPart("CloseBtn"), nullptr);
  ASSERT_TRUE(Taps().TapUi(*screenPart("CloseBtn"), 60));
  ASSERT_EQ(Current(), eScreenType::Ovenry);

  Engine::SceneObject* settingsButton = bottom->GetSceneObject().Find("SettingsBtn");
  ASSERT_NE(settingsButton, nullptr);
  ASSERT_TRUE(Taps().TapUi(*settingsButton, 60));
  ASSERT_EQ(Current(), eScreenType::Settings);
  ASSERT_NE(screenPart("LanguageBtn"), nullptr);
  ASSERT_TRUE(Taps().TapUi(*screenPart("LanguageBtn"), 60));
  ExpectClearOfTheHud(Screens()[static_cast<size_t>(eScreenType::Settings)]);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

INSTANTIATE_TEST_SUITE_P(PhoneAndSmallScreens,
                         ClientScreenLayout,
                         ::testing::ValuesIn(ClientTest::cLayoutScreens),
                         ClientTest::LayoutScreenName);

}  // namespace
