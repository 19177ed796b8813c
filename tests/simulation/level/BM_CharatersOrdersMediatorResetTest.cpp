// A mediator reset when its model is replaced by a new one (a desync
// reload), run against both mediators: nothing of the old model stays
// queued, reserved, used or locked, and after Init it queues the new
// model's tasks.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/state/GameModelsRoot.h"
#include "simulation/level/BM_CharatersEnergyOrdersMediator.h"
#include "simulation/level/BM_CharatersOrdersMediator.h"
#include "tests/simulation/support/OrdersMediatorFixture.h"

namespace {

template <class Mediator>
class MediatorResetTest : public SimulationTest::OrdersMediatorFixture<Mediator> {
 protected:
  MediatorResetTest() { this->Start(); }
};

using Mediators = ::testing::Types<BM_CharatersEnergyOrdersMediator, BM_CharatersOrdersMediator>;
TYPED_TEST_SUITE(MediatorResetTest, Mediators);

TYPED_TEST(MediatorResetTest, ANewModelAfterResetAndInitIsAllItQueues) {
  for (uint32_t id = 1; id <= 3; ++id)
    this->AddTask("Visitors", id).set_starttime(id);
  this->mediator.Init();
  this->Apply();
  ASSERT_TRUE(this->mediator.TryPopupTaskForCharacter("c"));
  this->mediator.AddCharacterUniqueTask("a", this->Task(2), std::nullopt);
  this->mediator.LockToSpawn(2);
  ASSERT_EQ(this->mediator.UsedCommonTasks().size(), 1u);

  // The old model goes; a new one is built from a document of other tasks.
  this->mediator.Reset();
  GameModels::GameModelsRoot::DestroyInstance();
  this->CreateModel();
  this->doc.Clear();
  for (uint32_t id = 11; id <= 12; ++id)
    this->AddTask("Visitors", id).set_starttime(id);
  this->Apply();
  EXPECT_EQ(this->mediator.TaskEntriesCount(), 0) << "nothing is heard before Init";
  EXPECT_FALSE(this->mediator.HasCharacterQueue("a"));
  EXPECT_TRUE(this->mediator.UsedCommonTasks().empty());
  EXPECT_EQ(this->mediator.AvailableToSpawn(), 0);

  this->mediator.Init();
  EXPECT_EQ(this->mediator.TaskEntriesCount(), 2);
  EXPECT_EQ(this->mediator.AvailableToSpawn(), 2) << "no lock of the old model is left";
  EXPECT_EQ(this->PopAll("a"), (std::vector<uint32_t>{11, 12}));
}

}  // namespace
