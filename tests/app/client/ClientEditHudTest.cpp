// The edit HUD next to the object being placed, from a new profile by
// taps: the shop's table lot opens the editor on a new table, whose HUD
// hangs from the middle of the bottom edge of the table's screen
// rectangle, whole on the screen; a drag carries the table and the HUD
// with it; the HUD's buy button buys and places the table.
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "core/view/CameraManager.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransformUtility.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_Environments.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shop/UI_EditEnvObjectHUD.h"
#include "view/ui/shop/UI_EnvironmentEditorScreen.h"
#include "view/ui/shop/UI_ShopScreen.h"
#include "view/ui/shop/UI_ShopScreen_Frame.h"
#include "view/ui/shop/UI_ShopTab.h"
#include "view/ui/shop/UI_TradeLot.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObjectEditor.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;

class ClientEditHud : public ClientTest::ClientTestBed {
 protected:
  ClientEditHud() : ClientTestBed("client-edit-hud") {}

  static CoreGame::UI_EnvironmentEditorScreen* EditorScreen() {
    return dynamic_cast<CoreGame::UI_EnvironmentEditorScreen*>(
        UI_Manager::Instance().GetCurrentEnvironmentEditorScreen());
  }
  static V_EnvObject* Edited() {
    auto* editor = EditorScreen();
    return editor != nullptr && editor->EnvObjEditor() != nullptr ? editor->EnvObjEditor()->Target()
                                                                  : nullptr;
  }
  // A rectangle on the screen, in pixels: (left, bottom, right, top).
  static glm::vec4 OnScreen(const Engine::SceneObject& ui) {
    const auto corners = ui.GetRectTransform()->GetWorldCorners();
    const Engine::Camera* camera = CoreGame::CameraManager::Instance().UiCamera();
    const glm::vec2 low = Engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const glm::vec2 high = Engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    return {low, high};
  }
  static glm::vec4 OnScreen(V_EnvObject& object) {
    glm::vec2 low, high;
    object.CalcScreenBounds(low, high);
    return {low, high};
  }
  // The HUD hangs from the middle of the object's bottom edge, whole on
  // the screen.
  static void ExpectNextTo(const glm::vec4& hud, const glm::vec4& object) {
    EXPECT_NEAR((hud.x + hud.z) * 0.5f, (object.x + object.z) * 0.5f, 1.0f) << "centred under it";
    EXPECT_NEAR(hud.w, object.y, 1.0f) << "its top on the object's bottom edge";
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    EXPECT_GE(hud.x, -0.5f);
    EXPECT_GE(hud.y, -0.5f);
    EXPECT_LE(hud.z, width + 0.5f);
    EXPECT_LE(hud.w, height + 0.5f);
  }
};

TEST_F(ClientEditHud, ANewTableFromTheShopCarriesItsEditHudUnderItWhileDragged) {
  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  CoreGame::UI_ShopScreen* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  CoreGame::UI_TradeLot* lot = shop->tabFurniture.Get()->FindLot("table_lot");
  ASSERT_NE(lot, nullptr);
  const int32_t tables = Placed("table_two");
  ASSERT_TRUE(Taps().TapUi(lot->BuyButton()->GetSceneObject(), 90));
  ASSERT_EQ(Current(), eScreenType::EnvEditor);
  CoreGame::UI_EditEnvObjectHUD* hud = EditHud();
  ASSERT_NE(hud, nullptr);
  V_EnvObject* table = Edited();
  ASSERT_NE(table, nullptr);
  ASSERT_NE(hud->EditObjectBounds(), nullptr);
  EXPECT_TRUE(hud->EditObjectBounds()->IsContainBoundsTarget(table->GetSceneObject()));
  const glm::vec4 before = OnScreen(*table);
  {
    SCOPED_TRACE("placed by the editor");
    ExpectNextTo(OnScreen(hud->GetSceneObject()), before);
  }

  // A drag: the table follows the finger cell by cell, the HUD the table.
  const glm::vec3 placedAt = table->GetTransform().Position();
  const glm::ivec2 placedCell = EditorScreen()->EnvObjEditor()->PositionOnGrid();
  ASSERT_TRUE(Taps().PressWorldObject(table->GetSceneObject()));
  const glm::vec2 start = *Taps().Driver().Finger();
  for (int step = 1; step <= 10; ++step)
    Taps().MoveTo(start + glm::vec2(-12.0f, 14.0f) * static_cast<float>(step));
  Taps().Driver().Frames(10);
  const glm::vec4 held = OnScreen(*table);
  EXPECT_GT(glm::length(table->GetTransform().Position() - placedAt), 0.1f) << "it moved";
  EXPECT_NE(EditorScreen()->EnvObjEditor()->PositionOnGrid(), placedCell) << "to another cell";
  {
    SCOPED_TRACE("while dragged");
    ExpectNextTo(OnScreen(hud->GetSceneObject()), held);
  }
  Taps().Release();
  Taps().Driver().Frames(10);
  {
    SCOPED_TRACE("let go");
    ExpectNextTo(OnScreen(hud->GetSceneObject()), OnScreen(*table));
  }

  // The HUD's buy button, next to the table, buys and places it.
  ASSERT_NE(hud->purchaseButton.Get(), nullptr);
  ASSERT_TRUE(Taps().TapUi(hud->purchaseButton.Get()->GetSceneObject(), 120));
  EXPECT_EQ(Placed("table_two"), tables + 1) << "placed without a further tap";
  EXPECT_EQ(UI_Manager::Instance().GetCurrentEnvironmentEditorScreen(), nullptr);
  EXPECT_EQ(EditHud(), nullptr) << "the HUD went with the edit";
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
