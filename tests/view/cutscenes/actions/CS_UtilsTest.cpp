// The screen quarters with their hysteresis, the default parents refused,
// and whether a variable holds the last reference of its machine.
#include <optional>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "tests/engine/fsm/FsmFixture.h"
#include "view/cutscenes/actions/base/CS_Utils.h"

namespace CoreGame {
namespace {

using R = eFourRegions;

// These tests call the helpers of CS_Utils directly and compare what they return or throw. The
// quarter cases need only numbers, while the reference check needs a real machine whose variables
// are pointed at one scene object in turn.
TEST(CS_UtilsTest, AQuarterHoldsUntilTheCentrePassesAQuarterBeyondTheMiddle) {
  struct Case {
    glm::vec2 centre;
    std::optional<R> current;
    R expected;
  };
  const glm::vec2 screen(1000.0f, 2000.0f);
  // Without a current quarter the middle decides, and a centre exactly on it counts as bottom and
  // right. With one, each axis changes only past a further quarter of the screen. From TopLeft on
  // 1000 by 2000, x must pass 750 and y must fall below 500, so (760, 600) changes the side alone
  // and (700, 400) the height alone.
  const Case cases[] = {
      {{500.0f, 1000.0f}, std::nullopt, R::BottomRight},  // on the middle lines
      {{499.0f, 1001.0f}, std::nullopt, R::TopLeft},
      {{700.0f, 600.0f}, R::TopLeft, R::TopLeft},  // right of the middle, not past 75 %
      {{760.0f, 600.0f}, R::TopLeft, R::TopRight},
      {{700.0f, 400.0f}, R::TopLeft, R::BottomLeft},
      {{300.0f, 1400.0f}, R::BottomRight, R::BottomRight},
      {{200.0f, 1600.0f}, R::BottomRight, R::TopLeft},
      {{300.0f, 600.0f}, R::TopRight, R::TopRight},
      {{700.0f, 1400.0f}, R::BottomLeft, R::BottomLeft},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CS_Utils::RegionOf(c.centre, screen, c.current), c.expected)
        << c.centre.x << "," << c.centre.y;
  // The cast makes a value that names none of the four quarters, and it has to be refused with an
  // exception.
  EXPECT_THROW(CS_Utils::RegionOf({0, 0}, screen, static_cast<R>(5)), NotImplementedException);
}

TEST(CS_UtilsTest, NoneIsNoDefaultParent) {
  try {
    // The text of the error matters here as well as its type, so it is caught by hand.
    CS_Utils::GetDefaultParent(eDefaultParent::None);
    FAIL() << "no error";
  } catch (const NotImplementedException& e) {
    EXPECT_STREQ(e.what(), "Using not supported default parent type.");
  }
}

class CS_UtilsFsmTest : public EngineTest::FsmFixture {};

TEST_F(CS_UtilsFsmTest, AVariableIsTheLastReferenceUnlessAnotherHoldsTheSameObject) {
  auto& machine = Machine(R"({ "m": { "variables": {
      "A": { "$type": "Fsm.Object, Fsm" }, "B": { "$type": "Fsm.Object, Fsm" } },
      "states": [ { "name": "S" } ] } })");
  Engine::SceneObject& thing = runtime.Scenes().ActiveScene().CreateObject("thing");
  Engine::Fsm::Variable& a = *machine.Variables().Find("A");
  Engine::Fsm::Variable& b = *machine.Variables().Find("B");
  EXPECT_TRUE(CS_Utils::IsLastVariableRefInFsm(machine, a)) << "holds nothing";
  a.SetObject(&thing);
  EXPECT_TRUE(CS_Utils::IsLastVariableRefInFsm(machine, a));
  b.SetObject(&thing);
  // Both variables now hold the same object, so giving up A would still leave the machine a
  // reference through B.
  EXPECT_FALSE(CS_Utils::IsLastVariableRefInFsm(machine, a));
}

}  // namespace
}  // namespace CoreGame
