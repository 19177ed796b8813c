#pragma once
// BM_PassiveRevenue: collecting the cash register's revenue, the one road
// of the welcome screen. Every accepted task of the entry whose id is in
// `taskInvIds` (what the player was shown) and that is not completed
// completes its empty sub-task (a CompleteSubTaskRequest each; one still
// pending is not sent again); the rules pay the rewards. A task made since
// the player looked is left for the next time. A task without an empty
// sub-task is logged to `log` (the caller's) and left. Returns how many
// tasks were collected.
// Main thread only.
#include <cstdint>
#include <span>

namespace CoreGame {
class ILog;
}

namespace GameModels::Base::Tasks {

class BM_CombinedTaskGroupEntry;

uint32_t CollectPassiveRevenue(BM_CombinedTaskGroupEntry& entry,
                               std::span<const uint32_t> taskInvIds,
                               CoreGame::ILog& log);

}  // namespace GameModels::Base::Tasks
