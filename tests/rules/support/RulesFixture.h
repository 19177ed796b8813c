#pragma once
// The frame the rule tests share: a small game configuration built as
// config messages and loaded into a fresh GameConfigsAccessor the way the
// config cache hands payloads over, a player-data document, the rule clock,
// a scripted random stream, analytics recorded and logs captured.
//
// Configs are edited in the test body and take effect with Install(). Maps
// whose order matters (chest reward groups, narrative stages) are written
// entry by entry through the Ordered* helpers, so the payload fixes the
// order the rules walk them in.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_beauty_level_grades.pb.h"
#include "config_game/config_boxes.pb.h"
#include "config_game/config_chest_types.pb.h"
#include "config_game/config_env_areas.pb.h"
#include "config_game/config_env_objects.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_exchange_types.pb.h"
#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_game.pb.h"
#include "config_game/config_level_grades.pb.h"
#include "config_game/config_narrative_stages_types.pb.h"
#include "config_game/config_order_types.pb.h"
#include "config_game/config_presets.pb.h"
#include "config_game/config_recipe_types.pb.h"
#include "config_game/config_shop.pb.h"
#include "config_game/config_simple_token_types.pb.h"
#include "config_game/config_task_system.pb.h"
#include "config_game/config_task_template_types.pb.h"
#include "config_game/config_token_types.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/task_system.pb.h"

#include "core/logging/CapturingAppender.h"
#include "rules/HandlersUtils.h"
#include "rules/RuleContext.h"
#include "shell/analytics/FolvanoAnalytics.h"
#include "shell/config/GameConfigsAccessor.h"
#include "tests/shell/support/ConfigPayloads.h"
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

inline uint32_t TokenCount(const pdata::PDataGameBase& d, const std::string& id) {
  for (const auto& t : d.tokens().actualtokens()) {
    if (t.tokentypeid() == id)
      return t.count();
  }
  return 0;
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
struct GameConfigs {
  cg::ConfigGlobal global;
  cg::ConfigTokenTypes tokens;
  cg::ConfigSimpleTokenTypes simpleTokens;
  cg::ConfigLevelGradeTypes levelGrades;
  cg::ConfigFlowGradeTypes flowGrades;
  cg::ConfigBeautyLevelGradeTypes beautyGrades;
  cg::ConfigRecipeTypes recipes;
  cg::ConfigShop shop;
  cg::ConfigEnvAreaTypes envAreas;
  cg::ConfigEnvObjectTypes envObjects;
  cg::ConfigPresetTypes presets;
  cg::ConfigBoxes boxes;
  cg::ConfigEventTypes events;
  cg::ConfigNarrativeStageTypes narrative;
  cg::ConfigChestTypes chests;
  cg::ConfigExchangeTypes exchanges;
  cg::ConfigTaskTemplateTypes templates;
  cg::ConfigTaskSystemTypes taskSystem;
  cg::ConfigOrderTypes orders;
  // Payloads written entry by entry, in place of the message of that id.
  std::map<int, std::string> orderedPayloads;

  cg::TokenType& Token(const std::string& id,
                       cg::TokenGroupID group = cg::TokenGroupID_Currency,
                       uint32_t balance = 0) {
    cg::TokenType* t = tokens.add_tokentypes();
    t->set_tokentypeid(id);
    t->set_groupid(group);
    t->set_balancevalue(balance);
    return *t;
  }

  void SimpleToken(const std::string& name, uint32_t bit) {
    cg::SimpleTokenType* t = simpleTokens.add_simpletokentypes();
    t->set_simpletokenname(name);
    t->set_inttokentypeid(bit);
  }

  cg::BeautyLevelGradeEntry& BeautyGrade(uint32_t level,
                                         uint32_t requiredBeauty = 0,
                                         uint32_t maxEnergy = 0) {
    cg::BeautyLevelGradeEntry* g = beautyGrades.add_beautylevelgrades();
    g->set_beautylevelgradeid(level);
    g->set_requiredbeauty(requiredBeauty);
    g->set_maxenergy(maxEnergy);
    return *g;
  }

  cg::EnvObjType& Object(const std::string& id) {
    cg::EnvObjType* t = envObjects.add_envobjecttypes();
    t->set_envobjtypeid(id);
    return *t;
  }

  void Grid(const std::string& id, bool isStatic = false) {
    (*envAreas.mutable_envgridtypes())[id].set_isstatic(isStatic);
  }

  cg::EnvAreaDetailsType& Area(const std::string& id) {
    return *(*envAreas.mutable_envstructuretypes())[id].mutable_areadetails();
  }

  cg::EnvWallDetailsType& Wall(const std::string& id) {
    return *(*envAreas.mutable_envstructuretypes())[id].mutable_walldetails();
  }

  cg::ExchangeType& Exchange(uint32_t id,
                             const std::string& pay,
                             uint32_t payCount,
                             const std::string& result,
                             uint32_t resultCount) {
    cg::ExchangeType* e = exchanges.add_exchangetypes();
    e->set_exchangetypeid(id);
    e->set_paytokentypeid(pay);
    e->set_paytokencount(payCount);
    e->set_resulttokentypeid(result);
    e->set_resulttokencount(resultCount);
    return *e;
  }

  cg::RecipeType& Recipe(uint32_t id, const std::string& result, std::vector<std::string> inputs) {
    cg::RecipeType* r = recipes.add_recipetypes();
    r->set_recipetypeid(id);
    r->set_resulttokentypeid(result);
    for (auto& i : inputs)
      r->add_tokentypeids(i);
    return *r;
  }

  // The chests payload with each chest's reward groups in the given order.
  void OrderedChests(
      const std::vector<std::pair<uint32_t, std::vector<std::pair<uint32_t, uint32_t>>>>&
          chestGroups) {
    std::string payload;
    cg::ConfigChestTypes rest = chests;
    for (const auto& [chestId, groups] : chestGroups) {
      cg::ChestType chest = rest.chesttypes().at(chestId);
      chest.clear_rewardgroups();
      std::string chestBytes = chest.SerializeAsString();
      for (const auto& [key, likelihood] : groups) {
        cg::ChestType one;
        (*one.mutable_rewardgroups())[key].set_likelihood(likelihood);
        chestBytes += one.SerializeAsString();
      }
      rest.mutable_chesttypes()->erase(chestId);
      payload += MapEntry(1, chestId, chestBytes);
    }
    orderedPayloads[7] = payload + rest.SerializeAsString();
  }

  // The narrative payload with its stages in the given order.
  void OrderedNarrative(const std::vector<std::string>& stageOrder) {
    cg::ConfigNarrativeStageTypes head = narrative;
    head.clear_narrativestagetypes();
    std::string payload = head.SerializeAsString();
    for (const std::string& id : stageOrder) {
      cg::ConfigNarrativeStageTypes one;
      (*one.mutable_narrativestagetypes())[id] = narrative.narrativestagetypes().at(id);
      payload += one.SerializeAsString();
    }
    orderedPayloads[30] = payload;
  }

  // Creates a fresh accessor and fills it with every config.
  void Install() const {
    ShellTest::CacheList cache;
    auto add = [&](int id, const google::protobuf::Message& message) {
      auto it = orderedPayloads.find(id);
      cache.emplace_back(
          id, ShellTest::Record(it != orderedPayloads.end() ? it->second
                                                            : message.SerializeAsString()));
    };
    add(2, global);
    add(3, tokens);
    add(22, simpleTokens);
    add(25, levelGrades);
    add(35, flowGrades);
    add(41, beautyGrades);
    add(16, recipes);
    add(5, shop);
    add(17, envAreas);
    add(18, envObjects);
    add(33, presets);
    add(29, boxes);
    add(32, events);
    add(30, narrative);
    add(7, chests);
    add(38, exchanges);
    add(31, templates);
    add(39, taskSystem);
    add(27, orders);
    CoreGameImpl::GameConfigsAccessor::CreateInstance().Init(cache);
  }

 private:
  // One map entry {1: key, 2: value bytes} of field `field`; lengths below
  // 16 KiB.
  static std::string MapEntry(uint32_t field, uint32_t key, const std::string& value) {
    std::string entry;
    entry += static_cast<char>(0x08);
    Varint(entry, key);
    entry += static_cast<char>(0x12);
    Varint(entry, value.size());
    entry += value;
    std::string out;
    out += static_cast<char>((field << 3) | 2);
    Varint(out, entry.size());
    return out + entry;
  }

  static void Varint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
      out += static_cast<char>((v & 0x7F) | 0x80);
      v >>= 7;
    }
    out += static_cast<char>(v);
  }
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
