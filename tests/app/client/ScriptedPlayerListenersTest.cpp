// Listener records over a long session: each request the scripted player
// follows and each serving it makes holds a record only until its result
// came, and the visual system's records of a task go with the task, so a
// long session holds no more of them than a short one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_CombinedTaskGroups.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "tests/app/client/support/AskedOrders.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/world/visual/V_VisualSystem.h"

namespace {

using CoreGame::App::ScriptedSession;

constexpr int cFramesAMinute = 60 * 60;

// The most records the visual system may hold for the model as it is: one
// for the groups, one for each group's and each entry's tasks, and one for
// each task's going (which holds the task's other records).
size_t VisualRecordsTheModelAllows() {
  size_t most = 1;
  const auto& groups =
      GameModels::GameModelsRoot::BaseRoot().Tasks().TasksGroups().TaskGroups().Elements();
  for (const auto& group : groups) {
    ++most;
    for (const auto& entry : group->GroupEntries().Elements()) {
      ++most;
      most += entry->EntryTasks().Elements().size();
    }
  }
  return most;
}

class ScriptedPlayerListeners : public ClientTest::ClientTestBed {
 protected:
  ScriptedPlayerListeners() : ClientTestBed("player-listeners") {}
};

// Once the session is over and nothing waits, only the player's standing
// listeners are left: the server's answers, and on the tap road the
// requests the screens add.
TEST_F(ScriptedPlayerListeners, AFinishedSessionKeepsOnlyTheStandingListenersOnEitherRoad) {
  struct Road {
    bool taps;
    size_t standing;
  };
  for (const Road& road : {Road{false, 1}, Road{true, 2}}) {
    SCOPED_TRACE(road.taps ? "taps" : "model");
    NewProfile();
    auto client = Make(uint64_t{9});
    ASSERT_TRUE(client->StepUntilLoaded(60));
    ScriptedSession session(*client, ClientTest::FourAskedOrders(road.taps));
    ASSERT_TRUE(session.Run(5 * cFramesAMinute)) << out.str();
    EXPECT_EQ(session.Player().ServedOrders(), 4);
    ASSERT_FALSE(session.Player().IsWaiting());
    EXPECT_GT(session.Player().Steps().size(), 16u);
    EXPECT_EQ(session.Player().ListenerRecords(), road.standing);
  }
}

// Serving customer after customer, the records never pile up: between
// frames the player holds its standing listener and at most one result
// still to come, and the visual system only what the tasks still there
// allow.
TEST_F(ScriptedPlayerListeners, ALongSessionHoldsOnlyWhatIsStillToCome) {
  NewProfile();
  auto client = Make(uint64_t{5});
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  ScriptedSession::Options options;
  options.orders = 1 << 20;
  options.openChestAndEvent = false;
  ScriptedSession session(*client, options);
  size_t most = 0;
  int32_t checked = -1;
  const bool served = session.PlayUntil(
      [&] {
        most = std::max(most, session.Player().ListenerRecords());
        // Customers come and go: at each order done, the visual system
        // holds only what the tasks still there allow.
        if (const int32_t now = session.Player().ServedOrders(); now != checked) {
          checked = now;
          EXPECT_LE(V_VisualSystem::Instance().ModelListenerCount(), VisualRecordsTheModelAllows())
              << now << " served";
        }
        return session.Player().ServedOrders() > 6;
      },
      20 * cFramesAMinute);
  ASSERT_TRUE(served) << session.Player().ServedOrders() << " served";
  EXPECT_LE(most, 2u);
}

}  // namespace
