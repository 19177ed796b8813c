/*
 * Grants simple tokens, held as single bits in a compressed bit array in the player data, and
 * completes the narrative stages that a grant forces. AddRewardSimpleTokens sets the bits and,
 * unless the grant is an initial one, passes the same list to UpdateNarrativeForceComplition,
 * which grants a forced stage's own tokens through AddRewardSimpleTokens before completing its
 * tasks. The two thus call each other, and the stage chain kept in the current RuleScope stops the
 * recursion when the config loops.
 */
#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "config_game/config_reward.pb.h"
#include "config_game/config_simple_token_types.pb.h"
#include "pdata/pdata_game_base.pb.h"

#include "rules/HandlersUtils.h"
#include "rules/RuleContext.h"
#include "rules/RulesSupport.h"
#include "rules/tokens/SimpleTokensChecker.h"
#include "rules/tokens/WAHBitArray.h"
#include "schemas/config_rules/TaskSystemNarrative.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

// The stages whose forced completion is running in this run, innermost
// last. A stage met again while it is on this chain closes a cycle in the
// config.
std::vector<std::string>& ForcingChain() {
  return RuleScope::Current().ForcedStageChain();
}

// Keeps a stage on the chain for one C++ scope, so it comes off even when a nested grant throws. A
// copy would pop an entry it never pushed, hence the deleted copy operations.
class ChainLink {
 public:
  explicit ChainLink(const std::string& stageId) : chain_(ForcingChain()) {
    chain_.push_back(stageId);
  }
  ~ChainLink() { chain_.pop_back(); }
  ChainLink(const ChainLink&) = delete;
  ChainLink& operator=(const ChainLink&) = delete;

 private:
  std::vector<std::string>& chain_;
};

bool IsOnChain(const std::string& stageId) {
  const auto& chain = ForcingChain();
  return std::find(chain.begin(), chain.end(), stageId) != chain.end();
}

}  // namespace

void HandlersUtils::AddRewardSimpleTokens(pdata::PDataGameBase& basePdata,
                                          const SimpleTokenList& simpleTokens,
                                          bool isInitial) {
  if (simpleTokens.empty())
    return;
  pdata::SimpleTokens& stored = *basePdata.mutable_simpletokens();
  // The bits are set in a copy of the stored words, so a throw in the loop below leaves the stored
  // words as they were.
  WAHBitArray bits(WAHBitArray::TYPE::WAH,
                   {stored.bitarraysimpletokens().begin(), stored.bitarraysimpletokens().end()});
  const auto& types = RulesSupport::Configs().SimpleTokens();
  for (const auto& entry : simpleTokens) {
    const config_game::SimpleTokenType* type = types.TryFind(entry.simpletokentypeid());
    if (type == nullptr)
      continue;
    // Set takes a signed index: bit 2147483647 is still accepted, while 2147483648 throws here
    // before the cast could make it negative.
    if (type->inttokentypeid() > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
      throw CoreGame::ArgumentOutOfRangeException(
          "IntTokenTypeID", "Simple token '" + entry.simpletokentypeid() + "' has bit number " +
                                std::to_string(type->inttokentypeid()) +
                                ", beyond what a bit set can hold.");
    }
    bits.Set(static_cast<int32_t>(type->inttokentypeid()), true);
  }
  WAHBitArray::TYPE type = WAHBitArray::TYPE::WAH;
  const std::vector<uint32_t> words = bits.GetCompressed(type);
  stored.clear_bitarraysimpletokens();
  for (uint32_t word : words)
    stored.add_bitarraysimpletokens(word);
  // The new words must be stored by now, because a nested grant for a forced stage reads them
  // again and adds its own bits to them.
  if (!isInitial) {
    UpdateNarrativeForceComplition(simpleTokens, basePdata);
    MarkNeedChangeStateFlagDirty();
  }
}

bool HandlersUtils::GrantMissingInitialSimpleTokens(pdata::PDataGameBase& basePdata,
                                                    const config_game::Reward& initialItems) {
  SimpleTokensChecker checker(basePdata.has_simpletokens() ? &basePdata.simpletokens() : nullptr);
  SimpleTokenList missing;
  // Ids the config does not know are dropped here; AddRewardSimpleTokens would skip them, and a
  // list of nothing else could report a grant that set no bit.
  for (const auto& entry : initialItems.simpletokens())
    if (RulesSupport::Configs().SimpleTokens().TryFind(entry.simpletokentypeid()) != nullptr &&
        !checker.IsTrue(entry.simpletokentypeid()))
      *missing.Add() = entry;
  if (missing.empty())
    return false;
  AddRewardSimpleTokens(basePdata, missing, true);
  return true;
}

void HandlersUtils::UpdateNarrativeForceComplition(const SimpleTokenList& simpleTokens,
                                                   pdata::PDataGameBase& basePdata) {
  basePdata.mutable_simpletokens();
  const GameConfigsAccessor& configs = RulesSupport::Configs();
  const config_game::ConfigNarrativeStageTypes* narrative = configs.NarrativeStagesData();
  if (narrative == nullptr)
    return;
  std::vector<std::string> order;
  order.reserve(configs.NarrativeStageTypes().size());
  for (const auto& [id, stage] : configs.NarrativeStageTypes())
    order.push_back(id);
  std::set<std::string> granted;
  for (const auto& entry : simpleTokens)
    granted.insert(entry.simpletokentypeid());

  for (const std::string& stageId : ConfigRules::StagesForcedBy(*narrative, order, granted)) {
    // If A's reward forces B and B's reward forces A, the chain is [A, B] when A comes up again; A
    // is skipped and both outer calls finish normally.
    if (IsOnChain(stageId)) {
      RulesSupport::Log().Warn("Narrative stage '" + stageId +
                               "' is forced again by its own chain of forced completions; the "
                               "chain stops there.");
      continue;
    }
    const ChainLink link(stageId);
    const config_game::NarrativeStageType& stage = narrative->narrativestagetypes().at(stageId);
    if (stage.has_reward())
      AddRewardSimpleTokens(basePdata, stage.reward().simpletokens(), false);
    ForceCompleteActiveNarrativeTasks(stageId, basePdata);
    MarkNeedChangeStateFlagDirty();
  }
}

void HandlersUtils::ForceCompleteActiveNarrativeTasks(std::string_view stageTypeId,
                                                      pdata::PDataGameBase& basePdata) {
  // An absent progress is passed as nullptr because the mutable getter would create an empty one
  // in the player data.
  ForEachTask(
      basePdata.has_narrativetasksprogress() ? basePdata.mutable_narrativetasksprogress() : nullptr,
      [&](const std::string&, const std::string&, pdata::TaskProgressEntry& task) {
        if (task.uniqueid() != stageTypeId)
          return;
        task.set_iscompleted(true);
        task.set_finishtime(CurrentUtcTime());
      });
}

}  // namespace CoreGameImpl::Requests::Handlers
