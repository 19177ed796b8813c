#pragma once
// BM_PassiveRevenue: collecting the cash register's revenue, the one road
// of the welcome screen and of the register's HUD. Every accepted task of
// the entry that is not completed completes its empty sub-task (a
// CompleteSubTaskRequest each; one still pending is not sent again); the
// rules pay the rewards. A task without an empty sub-task is logged to
// `log` (the caller's) and left. Returns how many tasks were collected.
// Main thread only.
#include <cstdint>

namespace CoreGame {
class ILog;
}

namespace GameModels::Base::Tasks {

class BM_CombinedTaskGroupEntry;

uint32_t CollectPassiveRevenue(BM_CombinedTaskGroupEntry& entry, CoreGame::ILog& log);

}  // namespace GameModels::Base::Tasks
