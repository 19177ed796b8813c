// The shipped HUD templates read through the real readers and bound: a
// broken reference or a missing part fails here.
#include "tests/view/ui/hud/HudFixture.h"
#include "view/ui/hud/EnvProdCookingHud.h"
#include "view/ui/hud/UI_EnvObjProdHUD.h"
#include "view/ui/hud/UI_InteractionElementHost.h"
#include "view/world/toolkit/V_EntityComponentAccessor.h"

namespace HudTest {
namespace {

class HudTemplatesTest : public HudFixture {};

TEST_F(HudTemplatesTest, TheBubbleTemplateHasEveryPartTheBubblesLookFor) {
  Start({});
  Engine::SceneObject& bubble = LoadTemplate(kBubblePath);
  EXPECT_NE(bubble.GetComponent<CoreGame::UI_InteractionElementHost>(), nullptr);
  EXPECT_NE(bubble.GetComponent<CoreGame::UI_CanvasGroupControl>(), nullptr);
  const auto* parts = bubble.GetComponent<CoreGame::V_EntityComponentAccessor>();
  ASSERT_NE(parts, nullptr);
  for (const char* name :
       {"background", "icon", "text", "animation", "animTarget", "countBack", "countText"})
    EXPECT_NE(parts->TryFindEntity(name), nullptr) << name;
  EXPECT_NE(parts->TryFindComponent<Engine::Image>("background"), nullptr);
  EXPECT_NE(parts->TryFindComponent<Engine::Animation>("animation"), nullptr);
  EXPECT_NE(parts->TryFindComponent<Engine::TextLabel>("countText"), nullptr);
}

TEST_F(HudTemplatesTest, TheApplianceHudHoldsItsCookingHudAndFourSlots) {
  Start({});
  Engine::SceneObject& node = LoadTemplate("Prefabs/Level/Hud/ProdHud");
  auto* hud = node.GetComponent<CoreGame::UI_EnvObjProdHUD>();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(node.GetComponent<IUI_EnvObjProdHUD>(), hud);
  CoreGame::EnvProdCookingHud* cooking = hud->CookingHud();
  ASSERT_NE(cooking, nullptr);
  // Waits disabled and hidden until an appliance is mounted.
  EXPECT_FALSE(cooking->IsWidgetEnabled().Value());
  EXPECT_FALSE(cooking->IsActive().Value());
  EXPECT_NE(cooking->tokenIcn.Get(), nullptr);
  EXPECT_NE(cooking->freeSlotsLabel.Get(), nullptr);
  EXPECT_NE(cooking->chargesLabel.Get(), nullptr);
  ASSERT_EQ(cooking->slots.Size(), 4u);
  for (size_t i = 0; i < cooking->slots.Size(); ++i) {
    ASSERT_NE(cooking->slots[i], nullptr) << i;
    EXPECT_NE(cooking->slots[i]->timerLabel.Get(), nullptr) << i;
    EXPECT_NE(cooking->slots[i]->progressFill.Get(), nullptr) << i;
  }
}

}  // namespace
}  // namespace HudTest
