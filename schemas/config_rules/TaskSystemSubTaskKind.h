#pragma once
// What a config sub-task gives the player's sub-task when a task is made.
//
// - SubTaskKindOf: the kind value stored as the player's TaskType. It is the
//   member's position in the oneof Details (Order 0 ... MakeRecipesByTag 19,
//   HasSpiceBoxes 20, HasSimpleTokens 21, OpenChests 22), not its field
//   number. An unset Details raises CoreGame::NotImplementedException with
//   the case name "None".
// - SubTaskSeedOf: the kind with the ids and the two counts the kind fills
//   in: counters and checks put Count (levels: Level) into both counts; a
//   wait leaves StartEntryCount 0 and puts its length in milliseconds into
//   EntryCount; Order, Empty, HasAreas and HasSimpleTokens fill no count.
// - WaitLengthMs: Duration x 1000 as a 64-bit product (5000000 s gives
//   5000000000 ms).
// - WaitSkipPrice: the skip price of a running wait scaled to the time left:
//   per token entry max(1, ceil((remaining / total) x Count)) in double
//   precision, division first: each token entry copied with that count, and
//   the price's simple-token gate kept, so a gated price stays free while
//   its tokens are not all set. A total of 0 or less raises
//   CoreGame::ArgumentOutOfRangeException("totalMs"); a count beyond the
//   32-bit range is held at its largest value.
#include <cstdint>
#include <string>
#include <vector>

#include "config_game/config_reward.pb.h"
#include "config_game/config_tasks.pb.h"
#include "pdata/tasks_progress.pb.h"

namespace ConfigRules {

pdata::SubTaskType SubTaskKindOf(const config_game::SubTask& subTask);

struct SubTaskSeed {
  pdata::SubTaskType Kind = pdata::SubTaskTypeOrder;
  std::string EntryTypeID;
  std::vector<std::string> EntryTypeIDs;
  int64_t StartEntryCount = 0;
  int64_t EntryCount = 0;
};

SubTaskSeed SubTaskSeedOf(const config_game::SubTask& subTask);

int64_t WaitLengthMs(const config_game::SubTaskDetails_Wait& wait);

config_game::Price WaitSkipPrice(const config_game::Price& skipPrice,
                                 int64_t remainingMs,
                                 int64_t totalMs);

}  // namespace ConfigRules
