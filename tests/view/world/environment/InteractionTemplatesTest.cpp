// The sample templates of the level interactions under
// "Prefabs/Interactions/" read through the real component registry, and
// their references land on the parts a live copy needs. The interaction
// dummy's template holds a UI button, so the UI's content test reads it.
#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/support/SourceFiles.h"
#include "view/world/WorldViewComponents.h"
#include "view/world/environment/V_Interaction_AdvertisingCampaign.h"
#include "view/world/environment/V_Interaction_BuySimpleToken.h"
#include "view/world/environment/V_Interaction_DeliveryStand.h"

namespace {

const std::filesystem::path kResources = TestSupport::ContentResources();

class InteractionTemplatesTest : public ::testing::Test {
 protected:
  // Members are built before this body, so the runtime already exists when the component types are
  // registered, and both are ready before a test calls Copy.
  InteractionTemplatesTest() { CoreGame::RegisterWorldViewComponents(); }

  // A live copy of the template (no initialisation passes).
  Engine::SceneObject& Copy(std::string_view path) {
    auto loaded = rt.Runtime().GetResources().LoadTemplate(path);
    EXPECT_NE(loaded, nullptr) << path;
    return Engine::Instantiate(loaded->Root(), rt.Runtime().Scenes().ActiveScene());
  }
  // Climbs the parents from node. The root counts as under itself, and null gives false, so an
  // unset reference fails the check without a null test of its own.
  static bool Under(const Engine::SceneObject* node, const Engine::SceneObject& root) {
    for (; node != nullptr; node = node->Parent())
      if (node == &root)
        return true;
    return false;
  }

  CoreGameTest::CoreTestRuntime rt{kResources};
};

TEST_F(InteractionTemplatesTest, ThePurchasableFeatureHasItsThreeLooks) {
  Engine::SceneObject& copy = Copy("Prefabs/Interactions/BuySimpleToken");
  auto* buy = copy.GetComponent<V_Interaction_BuySimpleToken>();
  ASSERT_NE(buy, nullptr);
  EXPECT_FALSE(buy->simpleToken.empty());
  const Engine::SceneObject* looks[] = {buy->lockedStateObject.Get(),
                                        buy->unlockedStateObject.Get(),
                                        buy->purchasedStateObject.Get()};
  for (const Engine::SceneObject* look : looks)
    EXPECT_TRUE(Under(look, copy));
  // Under would accept one part used for all three looks, so each pair is compared: locked with
  // unlocked, unlocked with purchased, locked with purchased.
  EXPECT_NE(looks[0], looks[1]);
  EXPECT_NE(looks[1], looks[2]);
  EXPECT_NE(looks[0], looks[2]);
  EXPECT_NE(copy.GetComponent<Engine::BoxCollider>(), nullptr);
}

TEST_F(InteractionTemplatesTest, TheDeliveryStandNestsItsExtraCounterPurchase) {
  Engine::SceneObject& copy = Copy("Prefabs/Interactions/DeliveryStand");
  auto* stand = copy.GetComponent<V_Interaction_DeliveryStand>();
  ASSERT_NE(stand, nullptr);
  V_Interaction_BuySimpleToken* extra = stand->interactionBuyExtraStand.Get();
  // Must stop the test on null, because the checks below dereference the nested purchase.
  ASSERT_NE(extra, nullptr);
  EXPECT_TRUE(Under(&extra->GetSceneObject(), copy));
  // Needed beside the check above, which would also pass if the purchase sat on the stand's own
  // root object.
  EXPECT_NE(&extra->GetSceneObject(), &copy);
  // Measured from the purchase's own object, not from the stand: a look placed elsewhere in the
  // stand would fail here.
  EXPECT_TRUE(Under(extra->purchasedStateObject.Get(), extra->GetSceneObject()));
  EXPECT_TRUE(Under(stand->hud.Get(), copy));
}

TEST_F(InteractionTemplatesTest, TheCampaignSpotHasItsStartedViewAndHudPoint) {
  Engine::SceneObject& copy = Copy("Prefabs/Interactions/AdvertisingCampaign");
  auto* campaign = copy.GetComponent<V_Interaction_AdvertisingCampaign>();
  ASSERT_NE(campaign, nullptr);
  EXPECT_TRUE(Under(campaign->startedView.Get(), copy));
  EXPECT_TRUE(Under(campaign->hud.Get(), copy));
  // Two references to the same node would pass both checks above, so a template that wired the HUD
  // point to the started view is caught only here.
  EXPECT_NE(campaign->startedView.Get(), campaign->hud.Get());
}

}  // namespace
