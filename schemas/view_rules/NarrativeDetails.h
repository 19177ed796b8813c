#pragma once
// Reading the narrative view data ("view_data_narrative") by stage type id.
// Stage ids compare exactly (case-sensitive).
// - FindNarrativeStage: Find semantics (NullReferenceException when the
//   stage has no entry); TryFindNarrativeStage: nullptr instead.
// - FindGameStateDetails: the first entry of NarrativeStageGameStateDetails
//   that names the stage, else an empty entry (all flags false, lists
//   empty); the reference stays valid while the payload lives.
// - CombineGameStateDetails: every flag ORed and the two lists united in
//   order of first appearance without duplicates, over the details passed
//   in. Callers pass the details of the stages each flag is taken over:
//   all current stages for spawning and the blocked lists, the stages whose
//   cutscenes are held for the input and editor locks.
// - Fallbacks: an empty CutsceneName loads the dummy cutscene, an empty
//   TaskDetailsName keys the task details by the stage id, an empty
//   AreaUserGroup means "Common".
// - Chapters: once completed, a non-empty IconsData_Completed picture and
//   TextDescription_Completed replace the chapter's own.
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client_view_data/view_data_narrative.pb.h"
#include "config_game/config_narrative_stages_types.pb.h"

namespace ViewRules {

inline constexpr std::string_view DummyCutscenePath = "Prefabs/Cutscenes/dummy_cutscene";
inline constexpr std::string_view CommonAreaUserGroup = "Common";

const client_view_data::ViewData_NarrativeStage& FindNarrativeStage(
    const client_view_data::ViewData_Narrative& narrative,
    std::string_view stageTypeId);
const client_view_data::ViewData_NarrativeStage* TryFindNarrativeStage(
    const client_view_data::ViewData_Narrative& narrative,
    std::string_view stageTypeId);

const client_view_data::ViewData_NarrativeStage_GameStateDetails& FindGameStateDetails(
    const client_view_data::ViewData_Narrative& narrative,
    std::string_view stageTypeId);

struct CombinedGameState {
  bool IsCustomersSpawnDisabled = false;
  bool IsInputLimitedScene = false;
  bool IsInputLimitedCamera = false;
  bool IsInputLimitedUi = false;
  bool IsEditEnvObjectsDisabled = false;
  bool IsEditEnvObjectsMovementDisabled = false;
  std::vector<std::string> BlockedCharacters;
  std::vector<std::string> BlockedUiTags;
};

CombinedGameState CombineGameStateDetails(
    std::span<const client_view_data::ViewData_NarrativeStage_GameStateDetails* const> details);

std::string_view CutscenePath(const client_view_data::ViewData_NarrativeStage& stage);
// `stage` may be nullptr (a task whose id has no stage entry).
std::string_view TaskDetailsKey(const client_view_data::ViewData_NarrativeStage* stage,
                                std::string_view stageTypeId);
std::string_view AreaUserGroupOrCommon(const client_view_data::ViewData_CharactersCutscene& cast);

// The cast of a characters cutscene; a stage without CutsceneData or with
// another Details case is an InvalidOperationException naming the stage.
const client_view_data::ViewData_CharactersCutscene& RequireCharactersCutscene(
    const client_view_data::ViewData_NarrativeStage& stage,
    std::string_view stageTypeId);

// The chapter's picture (a full-size sprite name) and description text id.
const std::string& ChapterPictureName(const client_view_data::ViewData_SeasonChapter& chapter,
                                      bool completed);
const std::string& ChapterDescriptionTextId(const client_view_data::ViewData_SeasonChapter& chapter,
                                            bool completed);

// Quest details by id: Find semantics.
const client_view_data::ViewData_QuestDetails& FindQuestDetails(
    const client_view_data::ViewData_Narrative& narrative,
    std::string_view questDetailsId);

// The simple tokens a completed game state sets: those granted by the
// reward of every narrative stage type and of each of its sub-tasks, except
// for stages whose entry is marked IsGameLogicStage.
std::set<std::string> CompletedStateSimpleTokens(
    const config_game::ConfigNarrativeStageTypes& stageTypes,
    const client_view_data::ViewData_Narrative& narrative);

}  // namespace ViewRules
