// Reward lists kept as JSON text in chest entries: a failed read leaves the
// list as it was and says why; a list that was read writes back and reads
// again to the same list, and the written text is stable.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config_game/config_reward.pb.h"

#include "fuzz/support/MessageChecks.h"
#include "schemas/value_rules/RewardListJson.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  config_game::RewardList list;
  list.add_rewards()->set_rewardgrouptypeid(77);
  const config_game::RewardList before = list;
  std::string error;
  if (!ValueRules::RewardListFromJson(Text(data, size), list, &error)) {
    Check(!error.empty(), "a failed read says why");
    CheckEqual(list, before, "a failed read leaves the list as it was");
    return 0;
  }
  const std::string written = ValueRules::RewardListToJson(list);
  config_game::RewardList back;
  Check(ValueRules::RewardListFromJson(written, back, &error), "written JSON reads again");
  CheckEqual(back, list, "written JSON reads back to the same list");
  Check(ValueRules::RewardListToJson(back) == written, "the written form is stable");
  return 0;
}
