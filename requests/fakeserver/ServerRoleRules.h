#pragma once
// The game rules only the server role runs (task refresh and generation,
// narrative-stage activation, the server-role variants of the reset of task
// generation and of the flow level-up) and the two profile set-up rules of
// the offline transport, called by their names in HandlersUtils.
//
// The task and level rules are still being added to the rules layer: a rule
// this build does not hold yet is skipped with the warning "Server rule {0}
// is not in this build yet; skipped." on "FakeServer" (the bool rules then
// answer true, so the local part's result stands). Each call switches to
// the real rule by itself once the rule exists, with no change here.
// Internal to requests/. Main thread only.
#include <string_view>

#include "core/logging/ILog.h"
#include "rules/HandlersUtils.h"

namespace CoreGameImpl::Requests::Handlers::ServerRoleRules {

void WarnMissing(std::string_view ruleName);

template <class H = HandlersUtils, class Doc>
void RefreshAllActiveTasks(Doc& basePdata) {
  if constexpr (requires { H::RefreshAllActiveTasks(basePdata); })
    H::RefreshAllActiveTasks(basePdata);
  else
    WarnMissing("RefreshAllActiveTasks");
}

template <class H = HandlersUtils, class Doc>
void GenerateAllTasks(Doc& basePdata) {
  if constexpr (requires { H::GenerateAllTasks(basePdata); })
    H::GenerateAllTasks(basePdata);
  else
    WarnMissing("GenerateAllTasks");
}

template <class H = HandlersUtils, class Doc>
void UpdateNarrativeStages(Doc& basePdata) {
  if constexpr (requires { H::UpdateNarrativeStages(basePdata); })
    H::UpdateNarrativeStages(basePdata);
  else
    WarnMissing("UpdateNarrativeStages");
}

template <class H = HandlersUtils, class Request, class Doc>
bool TryResetTaskGeneration_FakeServ(const Request& request, Doc& basePdata) {
  if constexpr (requires { H::TryResetTaskGeneration_FakeServ(request, basePdata); }) {
    return H::TryResetTaskGeneration_FakeServ(request, basePdata);
  } else {
    WarnMissing("TryResetTaskGeneration_FakeServ");
    return true;
  }
}

template <class H = HandlersUtils, class Doc, class Request>
bool RewardedLvlUp_Flow_FakeServ(Doc& basePdata, const Request& request) {
  if constexpr (requires { H::RewardedLvlUp_Flow_FakeServ(basePdata, request); }) {
    return H::RewardedLvlUp_Flow_FakeServ(basePdata, request);
  } else {
    WarnMissing("RewardedLvlUp_Flow_FakeServ");
    return true;
  }
}

template <class H = HandlersUtils, class Doc>
void UpdateAllRewardLevels(Doc& basePdata) {
  if constexpr (requires { H::UpdateAllRewardLevels(basePdata); })
    H::UpdateAllRewardLevels(basePdata);
  else
    WarnMissing("UpdateAllRewardLevels");
}

template <class H = HandlersUtils, class Doc, class State>
void ApplyGameProgress(Doc& basePdata, const State& gameProgressData) {
  if constexpr (requires { H::ApplyGameProgress(basePdata, gameProgressData); })
    H::ApplyGameProgress(basePdata, gameProgressData);
  else
    WarnMissing("ApplyGameProgress");
}

}  // namespace CoreGameImpl::Requests::Handlers::ServerRoleRules
