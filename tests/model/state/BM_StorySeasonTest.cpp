/*
 * Checks how story seasons move through their chapters as simple tokens are set, and how quests
 * enter and leave the active chapter. The fixture configures two seasons and keeps one document.
 * Build() and Set() change its tokens, apply it and flush, so the tests read a settled model after
 * each token step.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/state/BM_Narrative.h"
#include "model/state/BM_StoryChapter.h"
#include "model/state/BM_StoryQuest.h"
#include "model/state/BM_StorySeason.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::BM_StoryChapter;
using GameModels::BM_StorySeason;

class StorySeasonTest : public ModelTest::ModelFixture {
 protected:
  // Token t1 is bit 1, and so on up to t4. Stage s1 rewards t1, so setting bit 1 completes the
  // chapter that holds s1. The bits in alreadySet belong to the first document the model sees, not
  // to a later change.
  void Build(std::vector<int32_t> alreadySet = {}) {
    for (int i = 1; i <= 4; ++i) {
      const std::string stage = "s" + std::to_string(i);
      configs.AddSimpleToken("t" + std::to_string(i), static_cast<uint32_t>(i));
      config_game::NarrativeStageType type;
      type.mutable_reward()->add_simpletokens()->set_simpletokentypeid("t" + std::to_string(i));
      configs.narrativeStages.emplace_back(stage, type);
      (*configs.narrativeView.mutable_narrativestages())[stage].set_completedquestsdetails(
          "q_done");
    }
    (*configs.narrativeView.mutable_questsdetails())["q_done"].set_textname("done");
    (*configs.narrativeView.mutable_questsdetails())["q_talk"].set_textname("talk");
    // Season(0) and Season(1) rely on this order: three chapters first, then the season with the
    // single stage s4.
    auto* three = configs.narrativeView.add_storiesseasons();
    for (const char* stage : {"s1", "s2", "s3"}) {
      auto* chapter = three->add_chapters();
      chapter->add_narrativestages(stage);
      chapter->add_narrativestages("unknown_stage");  // no config: ignored
    }
    configs.narrativeView.add_storiesseasons()->add_chapters()->add_narrativestages("s4");
    Load();
    CreateModel();
    ModelTest::SetSimpleTokens(doc, alreadySet);
    ApplyAndFlush(doc);
  }
  BM_StorySeason& Season(size_t i) { return *Root().Narrative()->Seasons().at(i); }
  // The list replaces the earlier bits, so tokens already set must be named again, as in {1}, {1,
  // 2}, {1, 2, 3}.
  void Set(std::vector<int32_t> bits) {
    ModelTest::SetSimpleTokens(doc, bits);
    ApplyAndFlush(doc);
  }

  pdata::PDataGameBase doc;
};

TEST_F(StorySeasonTest, ASeasonAdvancesChapterByChapter) {
  Build();
  BM_StorySeason& season = Season(0);
  ASSERT_EQ(season.Chapters().size(), 3u);
  EXPECT_EQ(season.CurrentChapterIndex().Value(), 0);
  EXPECT_TRUE(season.Chapters()[0]->IsActive().Value());
  EXPECT_FALSE(season.Chapters()[1]->IsActive().Value());
  Set({1});
  EXPECT_TRUE(season.Chapters()[0]->IsCompleted().Value());
  EXPECT_FALSE(season.Chapters()[0]->IsActive().Value());
  EXPECT_EQ(season.Chapters()[0]->CompletedQuests().Elements().size(), 1u);
  EXPECT_EQ(season.CurrentChapterIndex().Value(), 1);
  EXPECT_TRUE(season.Chapters()[1]->IsActive().Value());
  Set({1, 2});
  EXPECT_EQ(season.CurrentChapterIndex().Value(), 2);
  EXPECT_FALSE(season.IsCompleted().Value());
  Set({1, 2, 3});
  EXPECT_TRUE(season.IsCompleted().Value());
  // With the last chapter completed no chapter is active, so the quest is refused with 0.
  EXPECT_EQ(season.AddQuestToActiveChapter("q_talk", nullptr), 0);

  BM_StorySeason& single = Season(1);
  EXPECT_FALSE(single.IsCompleted().Value());
  Set({1, 2, 3, 4});
  EXPECT_TRUE(single.IsCompleted().Value());
}

TEST_F(StorySeasonTest, AChapterWhoseTokensAreSetCompletesOnActivation) {
  Build({4});
  BM_StoryChapter& chapter = *Season(1).Chapters()[0];
  EXPECT_TRUE(chapter.IsCompleted().Value());
  ASSERT_EQ(chapter.CompletedQuests().Elements().size(), 1u);
  EXPECT_EQ(chapter.CompletedQuests().Elements()[0]->QuestTypeId(), "q_done");
}

// Adding the same type twice gives two entries with ids of their own, 2 and 3, so removal goes by
// id and not by type. An unknown id such as 7 leaves the list as it was.
TEST_F(StorySeasonTest, QuestsOfTheActiveChapter) {
  Build();
  BM_StorySeason& season = Season(0);
  EXPECT_EQ(season.AddQuestToActiveChapter("q_talk", nullptr), 2);
  EXPECT_EQ(season.AddQuestToActiveChapter("q_talk", nullptr), 3);
  BM_StoryChapter& chapter = *season.Chapters()[0];
  EXPECT_EQ(chapter.ActiveQuests().Elements().size(), 2u);
  season.RemoveQuestFromActiveChapter(7);
  EXPECT_EQ(chapter.ActiveQuests().Elements().size(), 2u);
  season.RemoveQuestFromActiveChapter(2);
  ASSERT_EQ(chapter.ActiveQuests().Elements().size(), 1u);
  EXPECT_EQ(chapter.ActiveQuests().Elements()[0]->QuestInvId(), 3);
  EXPECT_EQ(season.Chapters()[1]->AddActiveQuest("q_talk", nullptr), 0);  // inactive
}

}  // namespace
