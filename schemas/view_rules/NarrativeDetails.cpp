/*
 * Reads the narrative view data: stages, the game state restrictions tied to them, cutscene and
 * task keys, chapter texts and pictures, and quest details. TryFindNarrativeStage reports a
 * missing stage as null, and FindNarrativeStage turns that null into an exception. Results of
 * FindGameStateDetails can be gathered by pointer and merged by CombineGameStateDetails. Most
 * results are references, pointers or views into the arguments, so the arguments must outlive
 * them.
 */
#include "schemas/view_rules/NarrativeDetails.h"

#include <algorithm>
#include <unordered_set>

#include "core/Exceptions.h"

namespace ViewRules {

namespace {

using client_view_data::ViewData_NarrativeStage;
using client_view_data::ViewData_NarrativeStage_GameStateDetails;

// Appends items in order of first appearance: [a, b] followed by [b, c] gives [a, b, c]. `seen`
// has to be kept along with `out` from call to call, because `out` itself is not searched for
// duplicates.
void UniteInto(std::vector<std::string>& out,
               std::unordered_set<std::string>& seen,
               const google::protobuf::RepeatedPtrField<std::string>& items) {
  for (const std::string& item : items) {
    if (seen.insert(item).second)
      out.push_back(item);
  }
}

}  // namespace

const ViewData_NarrativeStage* TryFindNarrativeStage(
    const client_view_data::ViewData_Narrative& narrative,
    std::string_view stageTypeId) {
  auto it = narrative.narrativestages().find(std::string(stageTypeId));
  return it == narrative.narrativestages().end() ? nullptr : &it->second;
}

const ViewData_NarrativeStage& FindNarrativeStage(
    const client_view_data::ViewData_Narrative& narrative,
    std::string_view stageTypeId) {
  const ViewData_NarrativeStage* stage = TryFindNarrativeStage(narrative, stageTypeId);
  if (stage == nullptr) {
    throw CoreGame::NullReferenceException("Element with " + std::string(stageTypeId) +
                                           " not found.");
  }
  return *stage;
}

const ViewData_NarrativeStage_GameStateDetails& FindGameStateDetails(
    const client_view_data::ViewData_Narrative& narrative,
    std::string_view stageTypeId) {
  // A stage id may be listed in several entries; the first one in stored order wins and the others
  // are not merged in.
  for (const auto& details : narrative.narrativestagegamestatedetails()) {
    const auto& ids = details.narrativestagestypeids();
    if (std::find(ids.begin(), ids.end(), stageTypeId) != ids.end())
      return details;
  }
  // A stage without details is a normal case, so it gets protobuf's shared default instance, with
  // its flags false and its lists empty. That instance is static, so the reference does not
  // dangle.
  return ViewData_NarrativeStage_GameStateDetails::default_instance();
}

CombinedGameState CombineGameStateDetails(
    std::span<const ViewData_NarrativeStage_GameStateDetails* const> details) {
  CombinedGameState state;
  std::unordered_set<std::string> seenCharacters;
  std::unordered_set<std::string> seenTags;
  for (const auto* entry : details) {
    if (entry == nullptr)
      continue;
    // The flags are joined by OR, so a restriction set by one entry cannot be lifted by another,
    // and the order of entries affects only the order of the two lists.
    state.IsCustomersSpawnDisabled |= entry->iscustomersspawndisabled();
    state.IsInputLimitedScene |= entry->isinputlimited_scene();
    state.IsInputLimitedCamera |= entry->isinputlimited_camera();
    state.IsInputLimitedUi |= entry->isinputlimited_ui();
    state.IsEditEnvObjectsDisabled |= entry->iseditenvobjectsdisabled();
    state.IsEditEnvObjectsMovementDisabled |= entry->iseditenvobjectsmovementdisabled();
    UniteInto(state.BlockedCharacters, seenCharacters, entry->blockedcharacters());
    UniteInto(state.BlockedUiTags, seenTags, entry->blockeduitags());
  }
  return state;
}

std::string_view CutscenePath(const ViewData_NarrativeStage& stage) {
  return stage.cutscenename().empty() ? DummyCutscenePath : std::string_view(stage.cutscenename());
}

// Null is accepted, so the result of TryFindNarrativeStage can be passed in directly. The view
// returned points either into the stage or at the caller's `stageTypeId` buffer, so both must stay
// alive while the key is used.
std::string_view TaskDetailsKey(const ViewData_NarrativeStage* stage,
                                std::string_view stageTypeId) {
  if (stage == nullptr || stage->taskdetailsname().empty())
    return stageTypeId;
  return stage->taskdetailsname();
}

std::string_view AreaUserGroupOrCommon(const client_view_data::ViewData_CharactersCutscene& cast) {
  return cast.areausergroup().empty() ? CommonAreaUserGroup
                                      : std::string_view(cast.areausergroup());
}

const client_view_data::ViewData_CharactersCutscene& RequireCharactersCutscene(
    const ViewData_NarrativeStage& stage,
    std::string_view stageTypeId) {
  // Both levels are tested because the getters would otherwise return empty defaults, and the cast
  // would look present but blank. Each level has its own message, which shows how far the stage's
  // data goes.
  if (!stage.has_cutscenedata()) {
    throw CoreGame::InvalidOperationException("Narrative stage '" + std::string(stageTypeId) +
                                              "' has no CutsceneData.");
  }
  if (!stage.cutscenedata().has_characterscutscene()) {
    throw CoreGame::InvalidOperationException("CutsceneData of narrative stage '" +
                                              std::string(stageTypeId) +
                                              "' holds no CharactersCutscene.");
  }
  return stage.cutscenedata().characterscutscene();
}

const std::string& ChapterPictureName(const client_view_data::ViewData_SeasonChapter& chapter,
                                      bool completed) {
  // An unset completed icon block reads as an empty name, so a completed chapter without its own
  // picture keeps the normal one. ChapterDescriptionTextId decides separately, so a chapter can
  // show a completed picture with the normal text.
  if (completed && !chapter.iconsdata_completed().original_image().empty()) {
    return chapter.iconsdata_completed().original_image();
  }
  return chapter.iconsdata().original_image();
}

const std::string& ChapterDescriptionTextId(const client_view_data::ViewData_SeasonChapter& chapter,
                                            bool completed) {
  if (completed && !chapter.textdescription_completed().empty())
    return chapter.textdescription_completed();
  return chapter.textdescription();
}

const client_view_data::ViewData_QuestDetails& FindQuestDetails(
    const client_view_data::ViewData_Narrative& narrative,
    std::string_view questDetailsId) {
  auto it = narrative.questsdetails().find(std::string(questDetailsId));
  if (it == narrative.questsdetails().end()) {
    throw CoreGame::NullReferenceException("Element with " + std::string(questDetailsId) +
                                           " not found.");
  }
  return it->second;
}

std::set<std::string> CompletedStateSimpleTokens(
    const config_game::ConfigNarrativeStageTypes& stageTypes,
    const client_view_data::ViewData_Narrative& narrative) {
  // An ordered set makes the result unique and sorted, so the unspecified iteration order of the
  // protobuf map below does not show in it.
  std::set<std::string> tokens;
  auto addReward = [&](const config_game::Reward& reward) {
    for (const auto& entry : reward.simpletokens())
      tokens.insert(entry.simpletokentypeid());
  };
  for (const auto& [stageTypeId, stageType] : stageTypes.narrativestagetypes()) {
    const ViewData_NarrativeStage* stage = TryFindNarrativeStage(narrative, stageTypeId);
    // The view data decides which stages are left out: one marked as a game logic stage is skipped
    // together with its subtasks' rewards. A configured stage without a view entry still counts.
    // If stage A gives token x, its subtask gives y, and a game logic stage B gives z, the result
    // is x and y.
    if (stage != nullptr && stage->isgamelogicstage())
      continue;
    addReward(stageType.reward());
    for (const auto& subTask : stageType.subtasks())
      addReward(subTask.reward());
  }
  return tokens;
}

}  // namespace ViewRules
