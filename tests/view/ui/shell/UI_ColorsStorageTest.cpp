#include <gtest/gtest.h>

#include "view/ui/shell/UI_ColorsStorage.h"

namespace {

using CoreGame::UI_ColorsStorage;

TEST(UI_ColorsStorage, EightBitColoursBecomeUnitFloats) {
  // The affordable price and the progress text share one dark ink.
  EXPECT_EQ(UI_ColorsStorage::cEnoughMoney, UI_ColorsStorage::cTextProgress);
  EXPECT_FLOAT_EQ(UI_ColorsStorage::cEnoughMoney.r * 255.0f, 2.0f);
  EXPECT_FLOAT_EQ(UI_ColorsStorage::cEnoughMoney.g * 255.0f, 10.0f);
  EXPECT_FLOAT_EQ(UI_ColorsStorage::cEnoughMoney.b * 255.0f, 15.0f);
  EXPECT_EQ(UI_ColorsStorage::cEnoughMoney.a, 1.0f);
  // Unavailable is the available white, faded.
  EXPECT_EQ(glm::vec3(UI_ColorsStorage::cNotAvailableColor),
            glm::vec3(UI_ColorsStorage::cAvailableColor));
  EXPECT_FLOAT_EQ(UI_ColorsStorage::cNotAvailableColor.a, 0.3f);
  EXPECT_EQ(UI_ColorsStorage::cNotEnoughMoney, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

}  // namespace
