// The offline test states: a fresh game document patched so that every
// narrative stage is done, or so that exactly the simple tokens leading up
// to one stage are set. Tokens are only ever set, never cleared; the
// narrative task container is dropped so the next game-state refresh
// activates the stages afresh from the tokens.
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "client_view_data/view_data_narrative.pb.h"
#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_narrative_stages_types.pb.h"
#include "config_game/config_reward.pb.h"
#include "config_game/config_simple_token_types.pb.h"
#include "pdata/pdata_game_base.pb.h"

#include "core/Exceptions.h"
#include "core/text/CompositeFormatter.h"
#include "requests/LoadedGameConfigs.h"
#include "requests/fakeserver/RequestsHandler_FakeServer.h"
#include "rules/tokens/WAHBitArray.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

using StageTable = GameConfigsAccessor::Table<std::string, config_game::NarrativeStageType>;

// The document's simple-token words, decoded, and written back on Commit.
class TokenBits {
 public:
  // The bits are a decoded copy: nothing reaches the document until Commit, so a throw before it
  // leaves the stored tokens as they were. basePdata is held by reference and must outlive this
  // object.
  explicit TokenBits(pdata::PDataGameBase& basePdata)
      : basePdata_(basePdata),
        bits_(WAHBitArray::TYPE::WAH,
              {basePdata.simpletokens().bitarraysimpletokens().begin(),
               basePdata.simpletokens().bitarraysimpletokens().end()}) {}

  // The bit of a configured token; an unknown id raises the lookup error.
  void Set(const std::string& simpleTokenTypeId) {
    const config_game::SimpleTokenType& type =
        LoadedGameConfigs().SimpleTokens().Find(simpleTokenTypeId);
    // The configured number is unsigned but the bit set is indexed by int32_t: 2147483647 still
    // passes, while 2147483648 would turn negative in the cast below and is refused.
    if (type.inttokentypeid() > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
      throw CoreGame::ArgumentOutOfRangeException(
          "IntTokenTypeID", "Simple token '" + simpleTokenTypeId + "' has bit number " +
                                std::to_string(type.inttokentypeid()) +
                                ", beyond what a bit set can hold.");
    }
    bits_.Set(static_cast<int32_t>(type.inttokentypeid()), true);
  }

  void SetRewardTokens(const config_game::Reward& reward) {
    for (const auto& entry : reward.simpletokens())
      Set(entry.simpletokentypeid());
  }

  // The tokens the stage's completion grants: its reward's and every
  // sub-task reward's.
  void SetStageGrants(const config_game::NarrativeStageType& stage) {
    if (stage.has_reward())
      SetRewardTokens(stage.reward());
    for (const auto& subTask : stage.subtasks()) {
      if (subTask.has_reward())
        SetRewardTokens(subTask.reward());
    }
  }

  void Commit() {
    WAHBitArray::TYPE type = WAHBitArray::TYPE::WAH;
    const std::vector<uint32_t> words = bits_.GetCompressed(type);
    pdata::SimpleTokens& stored = *basePdata_.mutable_simpletokens();
    // Without the clear, the new words would be appended behind the old ones and the next decode
    // would read both as one run.
    stored.clear_bitarraysimpletokens();
    for (uint32_t word : words)
      stored.add_bitarraysimpletokens(word);
  }

 private:
  pdata::PDataGameBase& basePdata_;
  WAHBitArray bits_;
};

bool GrantsAny(const config_game::Reward& reward, const std::set<std::string>& processed) {
  for (const auto& entry : reward.simpletokens()) {
    if (processed.contains(entry.simpletokentypeid()))
      return true;
  }
  return false;
}

// Whether completing the stage grants a token of `processed`: its own
// reward decides when it grants any simple token at all, else its sub-tasks'.
bool StageGrantsProcessed(const config_game::NarrativeStageType& stage,
                          const std::set<std::string>& processed) {
  // Example: the reward grants T1 and a sub-task grants T2. With only T2 processed the answer is
  // false, because the sub-tasks count only when the reward grants no simple token. SetStageGrants
  // makes no such distinction and sets both.
  if (stage.has_reward() && stage.reward().simpletokens_size() > 0)
    return GrantsAny(stage.reward(), processed);
  for (const auto& subTask : stage.subtasks()) {
    if (subTask.has_reward() && subTask.reward().simpletokens_size() > 0 &&
        GrantsAny(subTask.reward(), processed)) {
      return true;
    }
  }
  return false;
}

// The requirement walk. Each token is walked once (the set stops cycles
// between stages that require each other's grants).
class RequirementWalk {
 public:
  RequirementWalk(TokenBits& bits, const StageTable& stages)
      : bits_(bits), stages_(stages), flowGrades_(LoadedGameConfigs().FlowLevelingGrades()) {}

  // Works backwards from the wanted tokens. Example: T3 is wanted, stage B grants T3 and T4 and
  // requires T2, stage A grants T2 and requires nothing. T3 is set, B adds T4, the nested call
  // sets T2, and A's empty requirement list ends the walk.
  template <class Tokens>
  void Walk(const Tokens& tokenIds) {
    for (const std::string& token : tokenIds) {
      // The token goes into the set before the recursion, so the nesting depth is bounded by the
      // number of distinct tokens.
      if (!processed_.insert(token).second)
        continue;
      bits_.Set(token);
      for (const auto& [stageId, stage] : stages_) {
        // The test uses every token processed so far, so a stage matched earlier matches again for
        // each new token; its requirements already walked are then skipped by the insert above.
        if (!StageGrantsProcessed(stage, processed_))
          continue;
        // Tokens granted beside the matched one are set but not added to processed_, so this alone
        // does not make the walk follow other stages that grant them.
        bits_.SetStageGrants(stage);
        Walk(stage.requiredsimpletokens());
      }
      for (const auto& [level, grade] : flowGrades_) {
        // Checked for every grade on each newly walked token, even a grade that grants nothing
        // wanted. The throw comes before Commit, so the stored tokens stay unchanged.
        if (!grade.has_reward()) {
          throw CoreGame::NullReferenceException(CoreGame::CompositeFormatter::Format(
              "Flow grade {0} has no reward; the test state cannot follow it.", {level}));
        }
        // One processed token is enough for a stage, but a grade needs all of its own: a grade
        // granting T1 and T2 is passed over until both are processed. A reward without simple
        // tokens leaves the flag true.
        bool allProcessed = true;
        for (const auto& entry : grade.reward().simpletokens())
          allProcessed = allProcessed && processed_.contains(entry.simpletokentypeid());
        if (allProcessed)
          Walk(grade.requiredsimpletokens());
      }
    }
  }

 private:
  TokenBits& bits_;
  const StageTable& stages_;
  const GameConfigsAccessor::Table<uint32_t, config_game::FlowGradeEntry>& flowGrades_;
  std::set<std::string> processed_;
};

void EditorEnableAllCutsceneStages(pdata::PDataGameBase& basePdata) {
  TokenBits bits(basePdata);
  const ClientConfigsAccessor* view = ClientConfigsAccessor::Instance();
  const client_view_data::ViewData_Narrative* narrativeView = view ? view->Narrative() : nullptr;
  for (const auto& [stageId, stage] : LoadedGameConfigs().NarrativeStageTypes()) {
    // With no client view, or for a stage the view does not list, the grants are set; only a
    // listed game-logic stage is skipped.
    if (narrativeView != nullptr) {
      const auto it = narrativeView->narrativestages().find(stageId);
      if (it != narrativeView->narrativestages().end() && it->second.isgamelogicstage())
        continue;
    }
    bits.SetStageGrants(stage);
  }
  // Both changes to the document wait until the loop is over, since an unknown token raises in it;
  // tokens and narrative progress are therefore replaced together or not at all.
  bits.Commit();
  basePdata.clear_narrativetasksprogress();
}

void EditorRecursiveStagesInit(const config_game::NarrativeStageType& stage,
                               TokenBits& bits,
                               const google::protobuf::RepeatedPtrField<std::string>& leafStages) {
  const StageTable& stages = LoadedGameConfigs().NarrativeStageTypes();
  RequirementWalk walk(bits, stages);
  walk.Walk(stage.requiredsimpletokens());
  for (const std::string& leafId : leafStages) {
    const config_game::NarrativeStageType& leaf = stages.Find(leafId);
    walk.Walk(leaf.requiredsimpletokens());
    // A leaf counts as completed, so its own grants are set too. The tested stage gets only its
    // requirements walked, which leaves it still to be played unless the walk reaches its grants
    // another way.
    bits.SetStageGrants(leaf);
  }
}

void EditorEnableSpecificCutsceneStage(
    pdata::PDataGameBase& basePdata,
    std::string_view stageToTest,
    const google::protobuf::RepeatedPtrField<std::string>& dependentLeafStages) {
  TokenBits bits(basePdata);
  const config_game::NarrativeStageType& stage =
      LoadedGameConfigs().NarrativeStageTypes().Find(stageToTest);
  EditorRecursiveStagesInit(stage, bits, dependentLeafStages);
  bits.Commit();
  basePdata.clear_narrativetasksprogress();
}

}  // namespace

void RequestsHandler_FakeServer::TryPatchPdataToCompleteGameState(pdata::PDataGameBase& basePdata) {
  // Called for its side effect: it creates an empty Stats when there is none and keeps an existing
  // one.
  basePdata.mutable_stats();
  EditorEnableAllCutsceneStages(basePdata);
}

void RequestsHandler_FakeServer::TryPatchPdataToSpecificState(
    pdata::PDataGameBase& basePdata,
    std::string_view stageToTest,
    const google::protobuf::RepeatedPtrField<std::string>& dependentLeafStages) {
  basePdata.mutable_stats();
  EditorEnableSpecificCutsceneStage(basePdata, stageToTest, dependentLeafStages);
}

}  // namespace CoreGameImpl::Requests::Handlers
