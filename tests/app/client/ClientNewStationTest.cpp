// A new production station through the real client, played by taps: the
// olive jar bought on the shop's ingredients tab goes through the editor
// and is placed, and back on the main screen its popup names it and shows
// the one recipe it completes (the olive pizza); the skip button closes it
// and nothing waits behind it. Every request is predicted, confirmed and
// compared equal.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shop/UI_EditEnvObjectHUD.h"
#include "view/ui/shop/UI_ShopScreen_Frame.h"
#include "view/ui/shop/UI_ShopTab.h"
#include "view/ui/shop/UI_TradeLot_EnvObj.h"
#include "view/ui/widgets/UI_NewEnvProdWidget.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::eWidgetType;
using CoreGame::UI_Manager;
using CoreGame::UI_NewEnvProdWidget;
using CoreGame::UI_NewEnvProdWidget_Frame;

// The helpers are static and reach the models and the widgets through global roots, so they answer
// for the client that stands now; the test calls them only once Loaded() has returned.
class ClientNewStation : public ClientTest::ClientTestBed {
 protected:
  ClientNewStation() : ClientTestBed("client-new-station") {}

  // Depth-first, a parent before its children: the root itself can match, and among equal names
  // the first in child order wins. Null when the whole subtree has none, so callers assert before
  // dereferencing.
  static Engine::SceneObject* Find(Engine::SceneObject& root, const std::string& name) {
    if (root.Name() == name)
      return &root;
    for (size_t i = 0; i < root.ChildCount(); ++i)
      if (Engine::SceneObject* found = Find(root.Child(i), name))
        return found;
    return nullptr;
  }
  // A type with no entry in the map counts as 0; find() is used so that asking adds no entry.
  static int32_t Placed(const std::string& type) {
    const auto& placed =
        GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().ExistedObjects();
    auto it = placed.find(type);
    return it == placed.end() ? 0 : it->second;
  }
  // Null both when no such widget is registered and when it is of another type.
  static UI_NewEnvProdWidget_Frame* Popup() {
    return dynamic_cast<UI_NewEnvProdWidget_Frame*>(
        UI_Manager::Instance().GetScreenWidget(eWidgetType::NewEnvProd));
  }
};

TEST_F(ClientNewStation, ABoughtOliveJarShowsItsPopupWithTheOlivePizzaAndSkipClosesIt) {
  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  UI_NewEnvProdWidget_Frame* popup = Popup();
  ASSERT_NE(popup, nullptr);
  // The empty queue here is what lets the later comparison with one "olive_box" show that this
  // purchase queued it.
  EXPECT_TRUE(popup->Queue().empty()) << "the stations standing at load show nothing";
  ASSERT_EQ(Placed("olive_box"), 0);

  CoreGame::UI_ScreenWidget* hud = UI_Manager::Instance().GetScreenWidget(eWidgetType::HUD_Bottom);
  ASSERT_NE(hud, nullptr);
  Engine::SceneObject* shopButton = Find(hud->GetSceneObject(), "ShopBtn");
  ASSERT_NE(shopButton, nullptr);
  ASSERT_TRUE(Taps().TapUi(*shopButton, 90));
  auto* frame =
      dynamic_cast<CoreGame::UI_ShopScreen_Frame*>(UI_Manager::Instance().CurrentScreenPtr());
  ASSERT_NE(frame, nullptr);
  CoreGame::UI_ShopScreen* shop = frame->Content().Value();
  ASSERT_NE(shop, nullptr);
  // Searched in two steps, so that an object named "Ingredients" elsewhere in the shop can't be
  // taken for the tab's button.
  Engine::SceneObject* ingredientsTab = Find(shop->GetSceneObject(), "TabButtons");
  ASSERT_NE(ingredientsTab, nullptr);
  ingredientsTab = Find(*ingredientsTab, "Ingredients");
  ASSERT_NE(ingredientsTab, nullptr);
  ASSERT_TRUE(Taps().TapUi(*ingredientsTab, 60));
  EXPECT_EQ(shop->CurrentTabIndex(), 0) << "the ingredients tab";
  auto* jar = dynamic_cast<CoreGame::UI_TradeLot_EnvObj*>(
      shop->tabIngredients.Get()->FindLot("olive_box_lot"));
  ASSERT_NE(jar, nullptr);
  // This tap only opens the editor; the jar is placed after the second tap, on the editor HUD's
  // own purchase button.
  ASSERT_TRUE(Taps().TapUi(jar->BuyButton()->GetSceneObject(), 90));
  ASSERT_NE(UI_Manager::Instance().GetCurrentEnvironmentEditorScreen(), nullptr)
      << "the editor places the jar";
  auto* editHud = UI_Manager::Instance()
                      .RootRect()
                      ->GetSceneObject()
                      .GetComponentInChildren<CoreGame::UI_EditEnvObjectHUD>();
  ASSERT_NE(editHud, nullptr);
  ASSERT_TRUE(Taps().TapUi(editHud->purchaseButton.Get()->GetSceneObject(), 90));
  // The content is read anew on each call because it can still be null while the popup is being
  // mounted. The skip button must also resolve to a point on screen, since the test ends by
  // tapping that tag.
  const auto popupUp = [&] {
    UI_NewEnvProdWidget* content = popup->Content().Value();
    return content != nullptr && content->IsActive().Value() &&
           Taps().Driver().PointOfTag(UI_NewEnvProdWidget::cSkipBtnTag).ok;
  };
  // Stops at the first step that shows the popup, or after 600; the assertion then asks again, so
  // running out of steps fails there.
  for (int i = 0; i < 600 && !popupUp(); ++i)
    client->Step();
  ASSERT_TRUE(popupUp()) << "the station's popup shows on the main screen";
  EXPECT_EQ(Placed("olive_box"), 1);
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  // The shown station stays in the queue while its popup is open and leaves it with the closing.
  EXPECT_EQ(popup->Queue(), (std::vector<std::string>{"olive_box"}));

  UI_NewEnvProdWidget* content = popup->Content().Value();
  CoreGame::UI_Congratulations_NewAvailable_Product* card = content->newProductWindow.Get();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->IsActive().Value());
  EXPECT_EQ(card->productLabel.Get()->Text(),
            Kelvra::Game::LocalizationManager::GetText("obj_olive_box_name"));
  // Empty references and inactive elements are skipped, so a list with one active element and
  // several hidden ones counts 1.
  int shownRecipes = 0;
  for (const auto& element : card->unlockedRecipes.items)
    if (element.Get() != nullptr && element.Get()->GetSceneObject().ActiveSelf())
      ++shownRecipes;
  EXPECT_EQ(shownRecipes, 1) << "only the olive pizza needs the jar";

  ASSERT_TRUE(Taps().TapTag(UI_NewEnvProdWidget::cSkipBtnTag));
  ASSERT_TRUE(client->StepUntilIdle(300));
  EXPECT_FALSE(popup->IsActive().Value());
  EXPECT_TRUE(popup->Queue().empty());
  // Checked last, so that a desync or error raised by the closing tap counts too.
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
