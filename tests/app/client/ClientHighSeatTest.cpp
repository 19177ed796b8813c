// The bar counter played by taps from a new profile: bought in the shop's
// furniture tab and placed by the editor, its one stool is a high seat. A
// customer who comes in sits on it in the high-sit pose, while customers at
// the tables sit low.
#include <string>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_Environments.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/ai/IBM_InteractionObject.h"
#include "simulation/motion/BM_AnimationConstants.h"
#include "simulation/motion/V_CharacterVisualController.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shop/UI_EditEnvObjectHUD.h"
#include "view/ui/shop/UI_ShopScreen.h"
#include "view/ui/shop/UI_ShopScreen_Frame.h"
#include "view/ui/shop/UI_ShopTab.h"
#include "view/ui/shop/UI_TradeLot.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;

class ClientHighSeat : public ClientTest::ClientTestBed {
 protected:
  ClientHighSeat() : ClientTestBed("client-high-seat") {}

  // The layer weights and height parameter of a seated customer.
  struct Pose {
    std::string object;
    std::string usePoint;
    int height = -1;
    float highSit = -1.0f;
    float lowSit = -1.0f;
  };
  // A seated customer's pose, at the object of type `objectType`.
  static bool SeatedAt(CoreGame::App::ClientApp& client, const std::string& objectType, Pose& out) {
    for (auto* c : client.Runtime().Scenes().FindComponents<BM_CharacterInteractionObject>()) {
      if (c->TypeId() != "Customer" || c->LastUseTarget() == nullptr ||
          c->LastUseTarget()->TypeId() != objectType)
        continue;
      auto* visual = dynamic_cast<V_CharacterVisualController*>(c->VisualController());
      if (visual == nullptr || visual->animator.Get() == nullptr ||
          !visual->IsCurrentState(eAnimationStateType::Sit))
        continue;
      Engine::Animator& animator = *visual->animator.Get();
      // Seated once the entry blend of its sit layer is over.
      const float high = animator.GetLayerWeight(BM_AnimationConstants::cHighSitLayerIndex);
      const float low = animator.GetLayerWeight(BM_AnimationConstants::cLowSitLayerIndex);
      if (high != 1.0f && low != 1.0f)
        continue;
      out = {objectType, c->LastUsePointName(),
             animator.GetInteger(BM_AnimationConstants::cInteractionHeightTypeParamName), high,
             low};
      return true;
    }
    return false;
  }
};

TEST_F(ClientHighSeat, ACustomerSitsHighOnTheBoughtBarCounter) {
  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  CoreGame::UI_ShopScreen* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  CoreGame::UI_TradeLot* lot = shop->tabFurniture.Get()->FindLot("bar_counter_lot");
  ASSERT_NE(lot, nullptr) << "the furniture tab sells the bar counter";
  ASSERT_EQ(Placed("bar_counter"), 0);

  const int64_t gold = Gold();
  ASSERT_GE(gold, 50) << "a new profile can pay for it";
  ASSERT_NO_FATAL_FAILURE(BuyAndPlace(*lot));
  ASSERT_EQ(Placed("bar_counter"), 1);
  EXPECT_EQ(Gold(), gold - 50);
  ASSERT_EQ(UI_Manager::Instance().GetCurrentEnvironmentEditorScreen(), nullptr);

  // Customers come in on their own: one of them takes the stool.
  Pose high;
  Pose low;
  bool seatedHigh = false;
  bool seatedLow = false;
  for (int i = 0; i < 60 * 60 * 15 && !(seatedHigh && seatedLow); ++i) {
    client->Step();
    seatedHigh = seatedHigh || SeatedAt(*client, "bar_counter", high);
    seatedLow = seatedLow || SeatedAt(*client, "table", low);
  }
  ASSERT_TRUE(seatedHigh) << "no customer sat on the bar counter's stool";
  EXPECT_EQ(high.usePoint, "Seat");
  EXPECT_EQ(high.height, 1) << "the used object's height type is High";
  EXPECT_EQ(high.highSit, 1.0f);
  EXPECT_EQ(high.lowSit, 0.0f);
  ASSERT_TRUE(seatedLow) << "no customer sat at a table";
  EXPECT_EQ(low.height, 0);
  EXPECT_EQ(low.highSit, 0.0f);
  EXPECT_EQ(low.lowSit, 1.0f);
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
