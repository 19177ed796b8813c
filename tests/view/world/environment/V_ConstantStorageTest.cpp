/*
 * Checks the constants and small vector helpers shared by the environment views against fixed
 * expected values. The layer cases run through one table, which compares a layer's name, id and
 * mask with each other and with the engine's own name lookup. The remaining cases pin the shadow
 * layer test, the count colours and the planar distance functions, including their behaviour on
 * very large inputs.
 */
#include <bit>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/Layers.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/VectorExtensions.h"

namespace {

using CS = V_ConstantStorage;

TEST(V_ConstantStorage, LayersResolveToNamedSlotsWithOneBitMasks) {
  struct Case {
    std::string_view name;
    int id;
    int mask;
  };
  const Case cases[] = {
      {CS::cUnitsLayerName, CS::cUnitsLayerId(), CS::cUnitsLayerMask()},
      {CS::cUnitsInteractionLayerName, CS::cUnitsInteractionLayerId(),
       CS::cUnitsInteractionLayerMask()},
      {CS::cEnvObjectLayerName, CS::cEnvObjectLayerId(), CS::cEnvObjectLayerMask()},
      {CS::cEnvObjectLowPriorityLayerName, CS::cEnvObjectLowPriorityLayerId(),
       CS::cEnvObjectLowPriorityLayerMask()},
      {CS::cEditObjectLayerName, CS::cEditObjectLayerId(), CS::cEditObjectLayerMask()},
      {CS::cUiOverlayLayerName, CS::cUiOverlayLayerId(), CS::cUiOverlayLayerMask()},
  };
  for (const Case& c : cases) {
    // Adds the layer name to a failure message, since the checks below are shared by the whole
    // table.
    SCOPED_TRACE(std::string(c.name));
    // A negative id must stop the test here, because shifting by it in the mask check below would
    // be undefined behaviour.
    ASSERT_GE(c.id, 0);
    EXPECT_EQ(Engine::Layers::LayerToName(c.id), c.name);
    EXPECT_EQ(c.mask, 1 << c.id);
  }
  // The engine's own "UI" slot is reused, not given a second one.
  EXPECT_EQ(CS::cUiLayerId(), 5);
  // std::popcount takes unsigned types only, hence the cast. A count of 1 means the mask selects
  // exactly one layer.
  EXPECT_EQ(std::popcount(static_cast<unsigned>(CS::cGridLayerMask())), 1);
  EXPECT_EQ(std::popcount(static_cast<unsigned>(CS::cGroundLayerMask())), 1);
  EXPECT_NE(CS::cEnvObjectLayerId(), CS::cEnvObjectLowPriorityLayerId());
  EXPECT_NE(CS::cEnvObjectLayerId(), CS::cEditObjectLayerId());
}

TEST(V_ConstantStorage, ShadowLayersAreExactlyTheThreeShadowSlots) {
  EXPECT_TRUE(CS::IsShadowLayer(CS::cShadowsLayerId()));
  EXPECT_TRUE(CS::IsShadowLayer(CS::cFastShadow_InsideLayerId()));
  EXPECT_TRUE(CS::IsShadowLayer(CS::cFastShadow_OutsideLayerId()));
  EXPECT_FALSE(CS::IsShadowLayer(CS::cObjInsideCafeLayerId()));
  EXPECT_FALSE(CS::IsShadowLayer(CS::cEnvObjectLayerId()));
  EXPECT_FALSE(CS::IsShadowLayer(0));
}

TEST(V_ConstantStorage, CountColoursAreTheRewardTokens) {
  EXPECT_EQ(CS::cTokenSilverCountColor, (GameModels::Color32{173, 121, 40, 255}));
  EXPECT_EQ(CS::cTokenGoldCountColor, (GameModels::Color32{89, 153, 43, 255}));
  EXPECT_EQ(CS::cSpecialOrderColor, (GameModels::Color32{180, 50, 210, 255}));
}

TEST(VectorExtensions, PlanarDistancesUseTheNamedComponents) {
  const glm::vec3 a(1, 5, 2), b(4, 9, 6);
  // The differences are 3, 4 and 4, so XZ and XY both give 9 + 16 = 25, while YZ gives 16 + 16 =
  // 32.
  EXPECT_EQ(VectorExtensions::SqrDistanceXZ(a, b), 25.0f);
  EXPECT_EQ(VectorExtensions::DistanceXZ(a, b), 5.0f);
  EXPECT_EQ(VectorExtensions::SqrDistanceXY(a, b), 25.0f);
  EXPECT_EQ(VectorExtensions::SqrDistanceYZ(a, b), 32.0f);
  // The value 100 sits in the component that has to be ignored, so reading the wrong one would
  // give a far larger result.
  EXPECT_EQ(VectorExtensions::DistanceXY(glm::vec3(3, 4, 100)), 5.0f);
  EXPECT_EQ(VectorExtensions::SqrDistanceYZ(glm::vec3(100, 3, 4)), 25.0f);
}

TEST(VectorExtensions, OneVectorFormsSumInDoublePrecision) {
  // Squared in single precision 1e20 overflows to infinity; the double sum
  // keeps the distance finite.
  const float d = VectorExtensions::DistanceXZ(glm::vec3(1e20f, 7.0f, 1e20f));
  EXPECT_TRUE(std::isfinite(d));
  // The root of 1e40 + 1e40 is about 1.414e20, which fits a float again even though the sum does
  // not.
  EXPECT_FLOAT_EQ(d, 1.41421356e20f);
}

}  // namespace
