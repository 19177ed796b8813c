/*
 * Checks how a story season advances as its narrative stages are reported done. A shared fixture
 * builds a payload with two seasons and a predicate that says which stage ids are known. Each test
 * then opens a season by its position and reads the chapters back after reporting stages or adding
 * and removing quests. Chapters finish one after another, so a report counts only for the chapter
 * that is active at that moment.
 */
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "schemas/view_rules/StorySeasonProgress.h"

namespace {

using ViewRules::StorySeasonProgress;

class StorySeason : public ::testing::Test {
 protected:
  StorySeason() {
    auto* season = narrative.add_storiesseasons();
    AddChapter(season, {"stage_1", "unknown_stage", "stage_2"});
    AddChapter(season, {"stage_3"});
    // The second season's single chapter holds nothing but an unknown stage, so its pending list
    // starts out empty.
    AddChapter(narrative.add_storiesseasons(), {"unknown_stage"});
    (*narrative.mutable_narrativestages())["stage_1"].set_completedquestsdetails("quest_1_done");
    (*narrative.mutable_narrativestages())["stage_2"];
    (*narrative.mutable_questsdetails())["quest_1_done"];
    (*narrative.mutable_questsdetails())["quest_talk"];
  }

  static void AddChapter(client_view_data::ViewData_Season* season,
                         std::initializer_list<const char*> stages) {
    auto* chapter = season->add_chapters();
    for (const char* s : stages)
      chapter->add_narrativestages(s);
  }

  // The lambda reads knownStages when it is called, not when it is built, so it may be declared
  // ahead of that set.
  std::function<bool(const std::string&)> known = [this](const std::string& id) {
    return knownStages.count(id) != 0;
  };
  std::set<std::string> knownStages = {"stage_1", "stage_2", "stage_3"};
  client_view_data::ViewData_Narrative narrative;
};

TEST_F(StorySeason, ChaptersCompleteInTurn) {
  StorySeasonProgress season(narrative, 0, known);
  EXPECT_EQ(season.ActiveChapterIndex(), 0u);
  EXPECT_EQ(season.Chapter(0).PendingStages, (std::vector<std::string>{"stage_1", "stage_2"}));
  // This quest is left active on purpose: finishing the chapter must empty ActiveQuests.
  EXPECT_TRUE(season.AddActiveQuest("quest_talk"));
  season.OnStageDone("stage_3");  // not the active chapter's
  EXPECT_EQ(season.Chapter(0).PendingStages.size(), 2u);
  season.OnStageDone("stage_1");
  EXPECT_EQ(season.Chapter(0).CompletedQuests, (std::vector<std::string>{"quest_1_done"}));
  season.OnStageDone("stage_2");  // no completed quest of its own
  EXPECT_TRUE(season.Chapter(0).Completed);
  EXPECT_FALSE(season.Chapter(0).Active);
  EXPECT_TRUE(season.Chapter(0).ActiveQuests.empty());
  EXPECT_EQ(season.Chapter(0).CompletedQuests.size(), 1u);
  EXPECT_EQ(season.ActiveChapterIndex(), 1u);
  EXPECT_TRUE(season.Chapter(1).Active);
  // A stage the payload has no entry for completes without a quest.
  season.OnStageDone("stage_3");
  EXPECT_TRUE(season.IsCompleted());
  // The quest has details, so the refusal comes from the season having no active chapter left, and
  // it is a false result rather than an exception.
  EXPECT_FALSE(season.AddActiveQuest("quest_talk"));
}

TEST_F(StorySeason, ChapterWithoutKnownStagesNeverCompletes) {
  StorySeasonProgress season(narrative, 1, known);
  EXPECT_TRUE(season.Chapter(0).PendingStages.empty());
  season.OnStageDone("unknown_stage");
  // An empty pending list does not complete a chapter by itself, and reporting a stage that was
  // filtered out does not either.
  EXPECT_FALSE(season.IsCompleted());
  EXPECT_EQ(season.ActiveChapterIndex(), 0u);
}

TEST_F(StorySeason, QuestsNeedDetails) {
  StorySeasonProgress season(narrative, 0, known);
  EXPECT_THROW(season.AddActiveQuest("quest_missing"), CoreGame::NullReferenceException);
  EXPECT_TRUE(season.Chapter(0).ActiveQuests.empty());
  EXPECT_TRUE(season.AddActiveQuest("quest_talk"));
  EXPECT_TRUE(season.RemoveActiveQuest("quest_talk"));
  EXPECT_FALSE(season.RemoveActiveQuest("quest_talk"));
}

TEST_F(StorySeason, SeasonsByPositionAndNeverEmpty) {
  EXPECT_THROW(StorySeasonProgress(narrative, 2, known), CoreGame::ArgumentOutOfRangeException);
  narrative.add_storiesseasons();
  // Position 2 now exists, so the error changes from a bad position to a season without chapters.
  EXPECT_THROW(StorySeasonProgress(narrative, 2, known), CoreGame::ArgumentException);
}

}  // namespace
