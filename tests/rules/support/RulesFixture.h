#pragma once
// The frame the rule tests share: a small game configuration built as
// config messages and loaded into a fresh GameConfigsAccessor the way the
// config cache hands payloads over, a player-data document, the rule clock,
// a scripted random stream, analytics recorded and logs captured.
//
// Configs (ShellTest::GameConfigBuilder over the rule sections) are edited
// in the test body and take effect with Install(). Maps whose order matters
// (chest reward groups, narrative stages) are written entry by entry
// through the Ordered* helpers, so the payload fixes the order the rules
// walk them in.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_competitions.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/task_system.pb.h"

#include "core/logging/CapturingAppender.h"
#include "rules/HandlersUtils.h"
#include "rules/RuleContext.h"
#include "shell/analytics/FolvanoAnalytics.h"
#include "shell/config/GameConfigsAccessor.h"
#include "tests/rules/support/TokenCount.h"
#include "tests/shell/support/GameConfigBuilder.h"
#include "tests/shell/support/RecordingAnalytics.h"
#include "tests/support/ScriptedRandom.h"

namespace RulesTest {

namespace cg = config_game;
using CoreGameImpl::Requests::Handlers::HandlersUtils;
using CoreGameImpl::Requests::Handlers::RuleContext;
using CoreGameImpl::Requests::Handlers::RuleScope;

// 2023-11-14 22:13:20 UTC.
inline constexpr int64_t kNowMs = 1'700'000'000'000;
inline constexpr uint32_t kNow = 1'700'000'000;

inline cg::TokenRewardEntry TokenEntry(const std::string& id, uint32_t count, uint32_t max = 0) {
  cg::TokenRewardEntry e;
  e.set_tokentypeid(id);
  e.set_count(count);
  e.set_maxcount(max);
  return e;
}

inline cg::Price PriceOf(std::initializer_list<std::pair<const char*, uint32_t>> tokens) {
  cg::Price price;
  for (const auto& [id, count] : tokens)
    *price.add_tokens() = TokenEntry(id, count);
  return price;
}

inline cg::Reward TokensReward(std::initializer_list<std::pair<const char*, uint32_t>> tokens) {
  cg::Reward reward;
  for (const auto& [id, count] : tokens)
    *reward.add_tokens() = TokenEntry(id, count);
  return reward;
}

inline bool HasTokenEntry(const pdata::PDataGameBase& d, const std::string& id) {
  for (const auto& t : d.tokens().actualtokens()) {
    if (t.tokentypeid() == id)
      return true;
  }
  return false;
}

inline void SetToken(pdata::PDataGameBase& d, const std::string& id, uint32_t count) {
  for (auto& t : *d.mutable_tokens()->mutable_actualtokens()) {
    if (t.tokentypeid() == id) {
      t.set_count(count);
      return;
    }
  }
  auto* t = d.mutable_tokens()->add_actualtokens();
  t->set_tokentypeid(id);
  t->set_count(count);
}

// The configuration the rules read, as config messages.
struct GameConfigs : ShellTest::GameConfigBuilder {
  using GameConfigBuilder::Install;
  // Creates a fresh accessor and fills it with every config the rules read.
  void Install() const { Install(ShellTest::kRuleSections); }
};

// The rule frame: configs, one document, and a rule context installed for
// the whole test: the clock at kNow, analytics on, draws from `random`.
class RulesFixture : public ::testing::Test {
 protected:
  RulesFixture() {
    configs.global.mutable_gamesettings()->set_maxobjectsinhand(5);
    HandlersUtils::SetRndOverride(&random);
    CoreGame::FolvanoAnalytics::SetManager(&analytics);
  }
  ~RulesFixture() override { CoreGame::FolvanoAnalytics::SetManager(nullptr); }

  // A new context for request `requestUid` at `utcTimeMs` in place of the
  // installed one; the source the test draws from stays.
  void Prepare(int64_t utcTimeMs, bool sendAnalyticsEvents, uint32_t requestUid) {
    Engine::IRandom* source = context.RandomOverride();
    context = HandlersUtils::Prepare(utcTimeMs, sendAnalyticsEvents, requestUid);
    context.SetRandomOverride(source);
  }
  // The rule clock at `seconds` (and its ms), analytics on.
  void At(uint32_t seconds) { Prepare(int64_t{seconds} * 1000, true, 1); }

  // An accepted task of `container` / group / entry with the sub-tasks.
  pdata::TaskProgressEntry& AddTask(uint32_t container,
                                    const std::string& group,
                                    const std::string& entry,
                                    uint32_t taskInvId) {
    pdata::TaskSystemProgress* system = nullptr;
    switch (container) {
      case pdata::TaskContainerType_Visitors:
        system = document.mutable_visitortasksprogress();
        break;
      case pdata::TaskContainerType_RegularMissions:
        system = document.mutable_regulartasksprogress();
        break;
      case pdata::TaskContainerType_Narrative:
        system = document.mutable_narrativetasksprogress();
        break;
      case pdata::TaskContainerType_PhoneMissions:
        system = document.mutable_phonetasksprogress();
        break;
      case pdata::TaskContainerType_Events:
        system = document.mutable_eventsprogress()->mutable_tasksystemprogress();
        break;
      case pdata::TaskContainerType_PassiveRevenue:
        system = document.mutable_passiverevenuetasksprogress();
        break;
      default:
        system = document.mutable_competitionsprogress()->mutable_tasksystemprogress();
        break;
    }
    auto& data = HandlersUtils::CheckAndCreate(*system, group, entry, "");
    pdata::TaskProgressEntry* task = data.mutable_tasksprogress()->add_runningtasks();
    task->set_taskinvid(taskInvId);
    task->set_isaccepted(true);
    return *task;
  }

  static pdata::SubTaskProgressEntry& AddSubTask(pdata::TaskProgressEntry& task,
                                                 pdata::SubTaskType type,
                                                 const std::string& key,
                                                 int64_t count) {
    pdata::SubTaskProgressEntry* sub = task.add_subtasks();
    sub->set_tasktype(type);
    sub->set_entrytypeid(key);
    sub->set_startentrycount(count);
    sub->set_entrycount(count);
    return *sub;
  }

  GameConfigs configs;
  pdata::PDataGameBase document;
  TestSupport::ScriptedRandom random;
  ShellTest::RecordingAnalytics analytics;
  CoreGame::ScopedLogCapture log;
  RuleContext context = HandlersUtils::Prepare(kNowMs, true, 1);
  const RuleScope scope{context};
};

}  // namespace RulesTest
