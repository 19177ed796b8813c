/*
 * Checks the lookups and fallbacks around narrative stages, quests and season chapters. Game state
 * details are found per stage name and then combined into one state, which is how several current
 * stages act together. Some lookups fall back to a default, a key or an empty message, while
 * others throw when the data is absent, and the tests pin down which does which. The last test
 * joins the stage types of the game config with the view data to collect the tokens of completed
 * stages.
 */
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "schemas/support/MessageEquality.h"
#include "schemas/view_rules/NarrativeDetails.h"

namespace {

using client_view_data::ViewData_Narrative;
using client_view_data::ViewData_NarrativeStage_GameStateDetails;

// The returned pointer belongs to the narrative. It stays valid when further entries are added,
// because a protobuf repeated message field does not move its elements, so tests can compare
// addresses later.
ViewData_NarrativeStage_GameStateDetails* AddDetails(ViewData_Narrative& narrative,
                                                     std::initializer_list<const char*> stages) {
  auto* d = narrative.add_narrativestagegamestatedetails();
  for (const char* s : stages)
    d->add_narrativestagestypeids(s);
  return d;
}

// Comparing addresses shows that the stored entry itself is returned. stage_b is named by both
// entries and resolves to the first, so the order of entries in the data decides and the two are
// not merged.
TEST(NarrativeDetails, FirstEntryNamingTheStageApplies) {
  ViewData_Narrative narrative;
  auto* first = AddDetails(narrative, {"stage_a", "stage_b"});
  first->set_isinputlimited_scene(true);
  auto* second = AddDetails(narrative, {"stage_b", "stage_c"});
  second->set_iscustomersspawndisabled(true);
  EXPECT_EQ(&ViewRules::FindGameStateDetails(narrative, "stage_a"), first);
  EXPECT_EQ(&ViewRules::FindGameStateDetails(narrative, "stage_b"), first);
  EXPECT_EQ(&ViewRules::FindGameStateDetails(narrative, "stage_c"), second);
  // No entry (or another letter case): empty details.
  const auto& none = ViewRules::FindGameStateDetails(narrative, "Stage_A");
  EXPECT_TRUE(SchemaSupport::MessagesEqual(none, ViewData_NarrativeStage_GameStateDetails()));
}

TEST(NarrativeDetails, CombineOrsFlagsAndUnitesLists) {
  ViewData_NarrativeStage_GameStateDetails a;
  a.set_isinputlimited_ui(true);
  a.add_blockeduitags("tasks_button");
  a.add_blockeduitags("shop_button");
  a.add_blockedcharacters("Chef_Luigi");
  ViewData_NarrativeStage_GameStateDetails b;
  b.set_iscustomersspawndisabled(true);
  b.set_iseditenvobjectsmovementdisabled(true);
  b.add_blockeduitags("shop_button");
  b.add_blockeduitags("bank_button");
  b.add_blockedcharacters("Chef_Luigi");
  // The default instance stands for a stage with no details, as FindGameStateDetails returns it by
  // content. It must leave the combined state unchanged.
  const ViewData_NarrativeStage_GameStateDetails* both[] = {
      &a, &b, &ViewData_NarrativeStage_GameStateDetails::default_instance()};
  const auto state = ViewRules::CombineGameStateDetails(both);
  EXPECT_TRUE(state.IsInputLimitedUi);
  EXPECT_FALSE(state.IsInputLimitedScene);
  EXPECT_FALSE(state.IsInputLimitedCamera);
  EXPECT_TRUE(state.IsCustomersSpawnDisabled);
  EXPECT_FALSE(state.IsEditEnvObjectsDisabled);
  EXPECT_TRUE(state.IsEditEnvObjectsMovementDisabled);
  // Tags keep the order of their first appearance: a gives tasks_button and shop_button, then b
  // adds only bank_button because its shop_button is already there.
  EXPECT_EQ(state.BlockedUiTags,
            (std::vector<std::string>{"tasks_button", "shop_button", "bank_button"}));
  EXPECT_EQ(state.BlockedCharacters, (std::vector<std::string>{"Chef_Luigi"}));
  // Once only `b` is current, its tags alone stay blocked.
  const ViewData_NarrativeStage_GameStateDetails* onlyB[] = {&b};
  EXPECT_EQ(ViewRules::CombineGameStateDetails(onlyB).BlockedUiTags,
            (std::vector<std::string>{"shop_button", "bank_button"}));
  // With no details at all, the flag starts out as false.
  EXPECT_FALSE(ViewRules::CombineGameStateDetails({}).IsCustomersSpawnDisabled);
}

// The stage's own flags carry no effect; only game-state details do.
TEST(NarrativeDetails, StageOwnFlagsDoNotCount) {
  ViewData_Narrative narrative;
  auto& stage = (*narrative.mutable_narrativestages())["stage_a"];
  stage.set_iscustomersspawndisabled(true);
  stage.set_isinputlimitedstage(true);
  stage.add_blockeduitags("tasks_button");
  // Only the stage map was filled above. The list of game state details is still empty, so the
  // lookup gives empty details although stage_a exists.
  const ViewData_NarrativeStage_GameStateDetails* details[] = {
      &ViewRules::FindGameStateDetails(narrative, "stage_a")};
  const auto state = ViewRules::CombineGameStateDetails(details);
  EXPECT_FALSE(state.IsCustomersSpawnDisabled);
  EXPECT_FALSE(state.IsInputLimitedScene);
  EXPECT_TRUE(state.BlockedUiTags.empty());
}

TEST(NarrativeDetails, Fallbacks) {
  ViewData_Narrative narrative;
  // Indexing the map creates an empty stage. Its unset strings read as empty, which is what
  // triggers the fallbacks below: a fixed cutscene path, and the stage id as the task details key.
  auto& stage = (*narrative.mutable_narrativestages())["stage_a"];
  EXPECT_EQ(ViewRules::CutscenePath(stage), "Prefabs/Cutscenes/dummy_cutscene");
  EXPECT_EQ(ViewRules::TaskDetailsKey(&stage, "stage_a"), "stage_a");
  // A stage that does not exist is passed as null and also falls back to the id it was asked for.
  EXPECT_EQ(ViewRules::TaskDetailsKey(nullptr, "stage_x"), "stage_x");
  stage.set_cutscenename("Prefabs/Cutscenes/intro");
  stage.set_taskdetailsname("intro_task");
  EXPECT_EQ(ViewRules::CutscenePath(stage), "Prefabs/Cutscenes/intro");
  EXPECT_EQ(ViewRules::TaskDetailsKey(&stage, "stage_a"), "intro_task");

  EXPECT_EQ(&ViewRules::FindNarrativeStage(narrative, "stage_a"), &stage);
  // The two lookups differ only on a miss: this one returns null, FindNarrativeStage throws. The
  // throw below also shows that this call did not insert stage_b into the map.
  EXPECT_EQ(ViewRules::TryFindNarrativeStage(narrative, "stage_b"), nullptr);
  try {
    ViewRules::FindNarrativeStage(narrative, "stage_b");
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with stage_b not found.");
  }
}

// The cutscene can be absent at two levels, and both throw: first the stage has no CutsceneData,
// then CutsceneData exists with a story id but without a CharactersCutscene.
TEST(NarrativeDetails, CharactersCutsceneIsRequired) {
  client_view_data::ViewData_NarrativeStage stage;
  EXPECT_THROW(ViewRules::RequireCharactersCutscene(stage, "stage_a"),
               CoreGame::InvalidOperationException);
  stage.mutable_cutscenedata()->set_storyid("story_1");
  try {
    ViewRules::RequireCharactersCutscene(stage, "stage_a");
    FAIL();
  } catch (const CoreGame::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(),
                 "CutsceneData of narrative stage 'stage_a' holds no CharactersCutscene.");
  }
  // This pointer reaches into the stage, so the group set through it further down is part of the
  // stage's own message. Until then the area user group is empty and reads as Common.
  auto* cast = stage.mutable_cutscenedata()->mutable_characterscutscene();
  cast->add_characters()->set_characterid("Cook");
  EXPECT_EQ(
      ViewRules::AreaUserGroupOrCommon(ViewRules::RequireCharactersCutscene(stage, "stage_a")),
      "Common");
  cast->set_areausergroup("Vip");
  EXPECT_EQ(ViewRules::AreaUserGroupOrCommon(*cast), "Vip");
}

// The completed variant is chosen text by text. A completed text is used only if the chapter is
// completed and that text is not empty; otherwise the normal one stays.
TEST(NarrativeDetails, CompletedChapterReplacesOnlyNonEmptyTexts) {
  client_view_data::ViewData_SeasonChapter chapter;
  chapter.mutable_iconsdata()->set_original_image("chapter_1");
  chapter.set_textdescription("chapter_1_desc");
  EXPECT_EQ(ViewRules::ChapterPictureName(chapter, true), "chapter_1");
  EXPECT_EQ(ViewRules::ChapterDescriptionTextId(chapter, true), "chapter_1_desc");
  // Now the completed icons message exists but its original image is still empty. Testing for the
  // message alone would return an empty picture name here.
  chapter.mutable_iconsdata_completed()->set_small_icon("unused");
  EXPECT_EQ(ViewRules::ChapterPictureName(chapter, true), "chapter_1");
  chapter.mutable_iconsdata_completed()->set_original_image("chapter_1_done");
  chapter.set_textdescription_completed("chapter_1_done_desc");
  EXPECT_EQ(ViewRules::ChapterPictureName(chapter, false), "chapter_1");
  EXPECT_EQ(ViewRules::ChapterPictureName(chapter, true), "chapter_1_done");
  EXPECT_EQ(ViewRules::ChapterDescriptionTextId(chapter, false), "chapter_1_desc");
  EXPECT_EQ(ViewRules::ChapterDescriptionTextId(chapter, true), "chapter_1_done_desc");
}

// Quest details have no fallback: an unknown quest id throws, unlike game state details, which
// come back empty.
TEST(NarrativeDetails, QuestDetailsAreRequired) {
  ViewData_Narrative narrative;
  (*narrative.mutable_questsdetails())["quest_a"].set_textdescription("quest_a_desc");
  EXPECT_EQ(ViewRules::FindQuestDetails(narrative, "quest_a").textdescription(), "quest_a_desc");
  EXPECT_THROW(ViewRules::FindQuestDetails(narrative, "quest_b"), CoreGame::NullReferenceException);
}

// Tokens come from the stage reward and from the rewards of its subtasks. Of the three stage
// types, logic is left out because its view entry is marked as game logic, so logic_done is
// missing from the result.
TEST(NarrativeDetails, CompletedStateSkipsGameLogicStages) {
  config_game::ConfigNarrativeStageTypes types;
  auto& intro = (*types.mutable_narrativestagetypes())["intro"];
  intro.mutable_reward()->add_simpletokens()->set_simpletokentypeid("intro_done");
  intro.add_subtasks()->mutable_reward()->add_simpletokens()->set_simpletokentypeid("intro_step");
  auto& logic = (*types.mutable_narrativestagetypes())["logic"];
  logic.mutable_reward()->add_simpletokens()->set_simpletokentypeid("logic_done");
  // This stage type has no view entry, which must not stop the collection. It repeats the token of
  // intro, and the set holds that token once.
  auto& plain = (*types.mutable_narrativestagetypes())["no_entry"];
  plain.mutable_reward()->add_simpletokens()->set_simpletokentypeid("intro_done");
  ViewData_Narrative narrative;
  (*narrative.mutable_narrativestages())["logic"].set_isgamelogicstage(true);
  (*narrative.mutable_narrativestages())["intro"];
  EXPECT_EQ(ViewRules::CompletedStateSimpleTokens(types, narrative),
            (std::set<std::string>{"intro_done", "intro_step"}));
}

}  // namespace
