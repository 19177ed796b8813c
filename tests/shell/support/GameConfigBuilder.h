/*
 * Turns config messages filled by a test into cache records and installs them in a new accessor. A
 * suite edits the public messages directly or through the helpers, may then fix a wire order with
 * OrderedChests() or OrderedNarrative(), and calls Install() last, which goes through Cache() and
 * Section() to one record per id. The ordered payloads are snapshots taken at the call, so their
 * messages must be complete by then: later edits to them do not reach the records.
 */
#pragma once
// GameConfigBuilder: the one builder of a test game configuration. It holds
// every game config the suites fill as config messages, helpers that add
// the common entries, and writes them into a fresh GameConfigsAccessor the
// way the config cache hands payloads over.
//
// Each suite names its sections: the config ids it installs, in the order
// the cache hands them over (kRuleSections, kOfflineSections ..., or its own
// list). A payload in orderedPayloads stands in place of the message of
// its id: maps whose order matters on the wire (chest reward groups,
// narrative stages, the model's ordered maps) are written entry by entry
// there (OrderedChests, OrderedNarrative, or a suite's own writer).
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "config_common/config_initial_data.pb.h"
#include "config_game/config_beauty_level_grades.pb.h"
#include "config_game/config_boxes.pb.h"
#include "config_game/config_chest_types.pb.h"
#include "config_game/config_env_areas.pb.h"
#include "config_game/config_env_objects.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_exchange_types.pb.h"
#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_game.pb.h"
#include "config_game/config_game_progress.pb.h"
#include "config_game/config_game_progress_by_narrative_stages.pb.h"
#include "config_game/config_graphic_tiers.pb.h"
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

#include "shell/config/GameConfigsAccessor.h"
#include "tests/shell/support/ConfigPayloads.h"

namespace ShellTest {

using Sections = std::vector<config_common::ConfigDataType>;

// What the rule tests install.
inline const Sections kRuleSections{config_common::Global,
                                    config_common::TokenTypes,
                                    config_common::SimpleTokenTypes,
                                    config_common::LevelGradeTypes,
                                    config_common::FlowGradeTypes,
                                    config_common::BeautyLevelGradeTypes,
                                    config_common::RecipeTypes,
                                    config_common::Shop,
                                    config_common::EnvAreaTypes,
                                    config_common::EnvObjTypes,
                                    config_common::PresetTypes,
                                    config_common::Boxes,
                                    config_common::EventTypes,
                                    config_common::NarrativeStageTypes,
                                    config_common::ChestTypes,
                                    config_common::ExchangeTypes,
                                    config_common::TaskTemplateTypes,
                                    config_common::TasksSystemTypes,
                                    config_common::OrderTypes};

// The rule tests' sections plus what the offline transport reads besides:
// game-progress presets, their stages and the graphics tiers.
inline const Sections kOfflineSections = [] {
  // Copies kRuleSections during initialisation, so this definition has to stay below it; the two
  // are initialised in that order.
  Sections sections = kRuleSections;
  sections.insert(sections.end(),
                  {config_common::GameProgressTypes,
                   config_common::GameProgressByNarrativeStagesTypes, config_common::GraphicTiers});
  return sections;
}();

// All state is held by value, so a copy of a builder is an independent configuration that a test
// can change without touching the first.
struct GameConfigBuilder {
  config_game::ConfigGlobal global;
  config_game::ConfigTokenTypes tokens;
  config_game::ConfigSimpleTokenTypes simpleTokens;
  config_game::ConfigLevelGradeTypes levelGrades;
  config_game::ConfigFlowGradeTypes flowGrades;
  config_game::ConfigBeautyLevelGradeTypes beautyGrades;
  config_game::ConfigRecipeTypes recipes;
  config_game::ConfigShop shop;
  config_game::ConfigEnvAreaTypes envAreas;
  config_game::ConfigEnvObjectTypes envObjects;
  config_game::ConfigPresetTypes presets;
  config_game::ConfigBoxes boxes;
  config_game::ConfigEventTypes events;
  config_game::ConfigNarrativeStageTypes narrative;
  config_game::ConfigChestTypes chests;
  config_game::ConfigExchangeTypes exchanges;
  config_game::ConfigTaskTemplateTypes templates;
  config_game::ConfigTaskSystemTypes taskSystem;
  config_game::ConfigOrderTypes orders;
  config_game::ConfigGameProgressTypes gameProgress;
  config_game::ConfigGameProgressByNarrativeStageTypes gameProgressByStages;
  config_game::ConfigGraphicTiers graphicTiers;
  // Payloads written entry by entry, in place of the message of that id.
  std::map<int, std::string> orderedPayloads;

  // Appends without looking for an existing id, so two calls with the same id give two entries.
  // The returned reference points into this builder and serves to set further fields before the
  // payload is made.
  config_game::TokenType& Token(
      const std::string& id,
      config_game::TokenGroupID group = config_game::TokenGroupID_Currency,
      uint32_t balance = 0) {
    config_game::TokenType* t = tokens.add_tokentypes();
    t->set_tokentypeid(id);
    t->set_groupid(group);
    t->set_balancevalue(balance);
    return *t;
  }

  // The number is stored as given, with no shift and no range check.
  void SimpleToken(const std::string& name, uint32_t bit) {
    config_game::SimpleTokenType* t = simpleTokens.add_simpletokentypes();
    t->set_simpletokenname(name);
    t->set_inttokentypeid(bit);
  }

  // Grades stay in the order of the calls; nothing is sorted by level or by required beauty.
  config_game::BeautyLevelGradeEntry& BeautyGrade(uint32_t level,
                                                  uint32_t requiredBeauty = 0,
                                                  uint32_t maxEnergy = 0) {
    config_game::BeautyLevelGradeEntry* g = beautyGrades.add_beautylevelgrades();
    g->set_beautylevelgradeid(level);
    g->set_requiredbeauty(requiredBeauty);
    g->set_maxenergy(maxEnergy);
    return *g;
  }

  // Sets the id alone. Group, style and the rest keep their message defaults until the caller
  // fills them through the reference.
  config_game::EnvObjType& Object(const std::string& id) {
    config_game::EnvObjType* t = envObjects.add_envobjecttypes();
    t->set_envobjtypeid(id);
    return *t;
  }

  // Grids live in a map, so a second call with the same id changes the first entry instead of
  // adding one.
  void Grid(const std::string& id, bool isStatic = false) {
    (*envAreas.mutable_envgridtypes())[id].set_isstatic(isStatic);
  }

  // Creates the structure if the id is new and returns its area part. Area() and Wall() write to
  // the same map, so one id names one structure across both.
  config_game::EnvAreaDetailsType& Area(const std::string& id) {
    return *(*envAreas.mutable_envstructuretypes())[id].mutable_areadetails();
  }

  config_game::EnvWallDetailsType& Wall(const std::string& id) {
    return *(*envAreas.mutable_envstructuretypes())[id].mutable_walldetails();
  }

  // One exchange, paying payCount of `pay` for resultCount of `result`: Exchange(1, "gems", 5,
  // "coins", 100) takes 5 gems and gives 100 coins.
  config_game::ExchangeType& Exchange(uint32_t id,
                                      const std::string& pay,
                                      uint32_t payCount,
                                      const std::string& result,
                                      uint32_t resultCount) {
    config_game::ExchangeType* e = exchanges.add_exchangetypes();
    e->set_exchangetypeid(id);
    e->set_paytokentypeid(pay);
    e->set_paytokencount(payCount);
    e->set_resulttokentypeid(result);
    e->set_resulttokencount(resultCount);
    return *e;
  }

  // Inputs keep their order, and an id listed twice is added twice, so a recipe can need the same
  // token more than once.
  config_game::RecipeType& Recipe(uint32_t id,
                                  const std::string& result,
                                  std::vector<std::string> inputs) {
    config_game::RecipeType* r = recipes.add_recipetypes();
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
    // A copy from which the listed chests are taken out one by one, so the builder's own message
    // stays unchanged. What remains, unlisted chests included, is written at the end.
    config_game::ConfigChestTypes rest = chests;
    for (const auto& [chestId, groups] : chestGroups) {
      // The chest must already be in `chests`, and each id may be listed only once, because it is
      // erased from `rest` below and at() does not insert.
      config_game::ChestType chest = rest.chesttypes().at(chestId);
      chest.clear_rewardgroups();
      // First come the chest's other fields without any group, then one small message per group.
      // Parsers merge joined messages, so the result reads as one chest whose groups stand in the
      // given order.
      std::string chestBytes = chest.SerializeAsString();
      for (const auto& [key, likelihood] : groups) {
        // A group written here carries its key and likelihood only; other fields set on that group
        // in `chests` are not taken over.
        config_game::ChestType one;
        (*one.mutable_rewardgroups())[key].set_likelihood(likelihood);
        chestBytes += one.SerializeAsString();
      }
      // Without this the chest would appear again in the tail, and that later entry would replace
      // the ordered one.
      rest.mutable_chesttypes()->erase(chestId);
      // The map entry is wrapped by hand because putting the chest back into a message would
      // return its groups to an unordered map. The 1 is the field number of the chest map.
      payload += MapEntry(1, chestId, chestBytes);
    }
    // Stored under the id by which Cache() looks up the chests, so it takes the place of `chests`
    // from now on.
    orderedPayloads[7] = payload + rest.SerializeAsString();
  }

  // The narrative payload with its stages in the given order.
  void OrderedNarrative(const std::vector<std::string>& stageOrder) {
    // Everything but the stages is written once, up front; the stages follow as messages with a
    // single map entry each.
    config_game::ConfigNarrativeStageTypes head = narrative;
    head.clear_narrativestagetypes();
    std::string payload = head.SerializeAsString();
    // Only the ids listed here get into the payload. A stage left out is missing from the
    // installed config, whereas OrderedChests() keeps what it is not told about. Each id must
    // exist in `narrative`.
    for (const std::string& id : stageOrder) {
      config_game::ConfigNarrativeStageTypes one;
      (*one.mutable_narrativestagetypes())[id] = narrative.narrativestagetypes().at(id);
      payload += one.SerializeAsString();
    }
    orderedPayloads[30] = payload;
  }

  // The message of a section; null for an id this builder does not hold.
  const google::protobuf::Message* Section(config_common::ConfigDataType id) const {
    // The pointers lead into this builder and are valid only as long as it lives. A new message
    // member needs a case here as well, or Cache() would write an empty payload for its id.
    switch (id) {
      case config_common::Global:
        return &global;
      case config_common::TokenTypes:
        return &tokens;
      case config_common::SimpleTokenTypes:
        return &simpleTokens;
      case config_common::LevelGradeTypes:
        return &levelGrades;
      case config_common::FlowGradeTypes:
        return &flowGrades;
      case config_common::BeautyLevelGradeTypes:
        return &beautyGrades;
      case config_common::RecipeTypes:
        return &recipes;
      case config_common::Shop:
        return &shop;
      case config_common::EnvAreaTypes:
        return &envAreas;
      case config_common::EnvObjTypes:
        return &envObjects;
      case config_common::PresetTypes:
        return &presets;
      case config_common::Boxes:
        return &boxes;
      case config_common::EventTypes:
        return &events;
      case config_common::NarrativeStageTypes:
        return &narrative;
      case config_common::ChestTypes:
        return &chests;
      case config_common::ExchangeTypes:
        return &exchanges;
      case config_common::TaskTemplateTypes:
        return &templates;
      case config_common::TasksSystemTypes:
        return &taskSystem;
      case config_common::OrderTypes:
        return &orders;
      case config_common::GameProgressTypes:
        return &gameProgress;
      case config_common::GameProgressByNarrativeStagesTypes:
        return &gameProgressByStages;
      case config_common::GraphicTiers:
        return &graphicTiers;
      default:
        return nullptr;
    }
  }

  // The cache records of `sections`, in their order.
  CacheList Cache(const Sections& sections) const {
    CacheList cache;
    for (config_common::ConfigDataType id : sections) {
      auto it = orderedPayloads.find(id);
      const google::protobuf::Message* message = Section(id);
      // An ordered payload wins over the message, and an id with neither still gets a record, with
      // empty data. The cache therefore has exactly one record for each requested section.
      cache.emplace_back(id, Record(it != orderedPayloads.end() ? it->second
                                    : message                   ? message->SerializeAsString()
                                                                : ""));
    }
    return cache;
  }

  // Creates a fresh accessor and fills it with `sections`.
  void Install(const Sections& sections) const {
    // The accessor is handed serialised bytes, so edits made to the builder afterwards show up
    // only after another Install().
    CoreGameImpl::GameConfigsAccessor::CreateInstance().Init(Cache(sections));
  }

 private:
  // One map entry {1: key, 2: value bytes} of field `field`; lengths below
  // 16 KiB.
  static std::string MapEntry(uint32_t field, uint32_t key, const std::string& value) {
    // On the wire a map is a repeated message with the key as field 1 and the value as field 2.
    // The entry is built in full first because its length has to stand before it.
    std::string entry;
    // Tag of field 1 as a varint: (1 << 3) | 0.
    entry += static_cast<char>(0x08);
    Varint(entry, key);
    // Tag of field 2 as length-delimited data: (2 << 3) | 2 = 18.
    entry += static_cast<char>(0x12);
    Varint(entry, value.size());
    entry += value;
    std::string out;
    // The tag is written as a single byte, which holds for field numbers up to 15. With field 1,
    // key 3 and a two-byte value the entry is 08 03 12 02 plus the value, six bytes, and the
    // result is 0A 06 followed by it.
    out += static_cast<char>((field << 3) | 2);
    Varint(out, entry.size());
    return out + entry;
  }

  // Protobuf's base-128 encoding, lowest seven bits first, with the high bit set on every byte but
  // the last. 300 gives 0xAC (44 with the high bit) and then 0x02.
  static void Varint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
      out += static_cast<char>((v & 0x7F) | 0x80);
      v >>= 7;
    }
    // Runs for each value, so 0 is written as one zero byte and anything below 128 as a single
    // byte.
    out += static_cast<char>(v);
  }
};

}  // namespace ShellTest
