// The story tablet over the narrative model: blocks in the model's order,
// the active chapter's details opened on each showing and the others left
// as the player set them, quest lines that follow the chapter's lists, and
// a close button that always leads to the main screen.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "client_view_data/view_data_prefabs.pb.h"

#include "model/state/BM_Narrative.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/view/cutscenes/support/NarrativeScreensFixture.h"
#include "view/cutscenes/screens/UI_TabletScreen.h"
#include "view/ui/framework/UI_StylesStorage.h"

namespace NarrativeTest {
namespace {

using CoreGame::eScreenType;
using CoreGame::UI_StoryChapter;
using CoreGame::UI_StoryQuest;
using CoreGame::UI_StoryQuestDescription;
using CoreGame::UI_StoryQuestsBlock;
using CoreGame::UI_TabletScreen;

// Builds a narrative of two seasons with two chapters each and compares what the tablet shows with
// the model behind it. The view data is complete before Build, and Open shows the screen and runs
// the frame its content needs. Quests are added to and removed from the model, and the lines are
// then read from the blocks of the chapter concerned. The helpers address season and chapter by
// position, relying on the order that the first test establishes.
class UI_TabletScreenTest : public NarrativeScreensFixture {
 protected:
  UI_TabletScreenTest() {
    client_view_data::ViewDataPrefabsCollection prefabs;
    auto& paths = *prefabs.mutable_prefabs_global();
    paths.set_prefab_ui_story_season("Prefabs/UI/Tablet/UI_StorySeason");
    paths.set_prefab_ui_story_chapter("Prefabs/UI/Tablet/UI_StoryChapter");
    paths.set_prefab_ui_story_active_task("Prefabs/UI/Tablet/UI_StoryActiveTask");
    paths.set_prefab_ui_story_completed_task("Prefabs/UI/Tablet/UI_StoryCompletedTask");
    configs.prefabs = prefabs;
    // One test compares a quest line's colours with the "Quest_Active" style, so the styles have
    // to be available.
    configs.withStyles = true;
    for (const char* seasonName : {"season_a", "season_b"}) {
      auto& season = *configs.narrativeView.add_storiesseasons();
      season.set_textname(std::string(seasonName) + "_name");
      // The suffixes give every chapter its own texts, for example "season_a_first" and
      // "season_a_first_desc".
      for (const char* chapterName : {"_first", "_second"}) {
        auto& chapter = *season.add_chapters();
        chapter.set_textname(std::string(seasonName) + chapterName);
        chapter.set_textdescription(std::string(seasonName) + chapterName + "_desc");
      }
    }
    // Keyed by the same id that the tests pass when they add the quest to a chapter.
    auto& shortQuest = (*configs.narrativeView.mutable_questsdetails())["quest_short"];
    shortQuest.set_textdescription("Meet");
    auto& longQuest = (*configs.narrativeView.mutable_questsdetails())["quest_long"];
    std::string words;
    // 120 times five characters and the final "end" make 603 characters, against the four of
    // "Meet", enough to push the line past its minimum height.
    for (int i = 0; i < 120; ++i)
      words += "word ";
    longQuest.set_textdescription(words + "end");
    Build();
  }

  // The season in the model; the season as displayed is reached through Tablet. An index out of
  // range throws.
  GameModels::BM_StorySeason& Season(size_t index) {
    return *Root().Narrative()->Seasons().at(index);
  }
  void Open() {
    controller->ShowScreen(eScreenType::Tablet);
    Frame();
  }
  // The frame hands its content out as a base type, hence the cast. The check cannot stop the test
  // from inside a function returning a reference, so call this after Open.
  UI_TabletScreen& Tablet() {
    auto* content = dynamic_cast<UI_TabletScreen*>(
        ScreenFrame<CoreGame::UI_Screen>(eScreenType::Tablet).BaseContentPtr());
    EXPECT_NE(content, nullptr);
    return *content;
  }
  UI_StoryChapter& Chapter(size_t season, size_t chapter) {
    return *Tablet().Seasons().at(season)->Chapters().at(chapter);
  }
  // Takes the first chapter for the active one, which holds as long as the tests leave the active
  // chapter alone.
  UI_StoryQuestsBlock& Active(size_t season) { return *Chapter(season, 0).activeTasksBlock.Get(); }
  // The icon's turn about z in degrees. The angle comes back between -180 and 180, so a half turn
  // may carry either sign and is compared by its absolute value.
  static float IconAngle(UI_StoryChapter& chapter) {
    const glm::quat rotation =
        chapter.detailsBtnIcon.Get()->GetSceneObject().GetTransform().LocalRotation();
    return glm::degrees(glm::eulerAngles(rotation).z);
  }
};

TEST_F(UI_TabletScreenTest, SeasonsAndChaptersFollowTheModelInOrder) {
  Open();
  // The streamed text is evaluated only if the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(rt.EngineErrors().empty()) << rt.EngineErrors().front();
  ASSERT_EQ(Current(), &ScreenFrame<CoreGame::UI_Screen>(eScreenType::Tablet));
  ASSERT_EQ(Tablet().Seasons().size(), 2u);
  for (size_t s = 0; s < 2; ++s) {
    // Compares addresses: each view must be bound to the model's own object, not just to one with
    // equal texts.
    EXPECT_EQ(Tablet().Seasons()[s]->Model(), &Season(s));
    ASSERT_EQ(Tablet().Seasons()[s]->Chapters().size(), 2u);
    for (size_t c = 0; c < 2; ++c) {
      EXPECT_EQ(Chapter(s, c).Model(), Season(s).Chapters()[c].get());
      EXPECT_EQ(Chapter(s, c).nameLabel.Get()->Text(),
                Kelvra::Game::LocalizationManager::GetText(
                    Season(s).Chapters()[c]->ViewData().textname()));
    }
  }
}

TEST_F(UI_TabletScreenTest, ShowingOpensTheActiveChapterAndKeepsTheOthersAsLeft) {
  Open();
  ASSERT_TRUE(Season(0).Chapters()[0]->IsActive().Value());
  ASSERT_FALSE(Season(0).Chapters()[1]->IsActive().Value());
  EXPECT_TRUE(Chapter(0, 0).IsDetailsShown());
  // Each season has an active chapter of its own, so the first chapter of the second season is
  // open too.
  EXPECT_TRUE(Chapter(1, 0).IsDetailsShown());
  EXPECT_FALSE(Chapter(0, 1).IsDetailsShown());
  EXPECT_NEAR(IconAngle(Chapter(0, 0)), 0.0f, 0.01f);

  // The player closes the active chapter and opens the next one.
  Chapter(0, 0).detailsBtn.Get()->OnTap();
  Chapter(0, 1).detailsBtn.Get()->OnTap();
  EXPECT_FALSE(Chapter(0, 0).IsDetailsShown());
  EXPECT_NEAR(std::abs(IconAngle(Chapter(0, 0))), 180.0f, 0.01f);
  EXPECT_TRUE(Chapter(0, 1).IsDetailsShown());

  // Leaves the tablet and returns, so the second showing meets the states the player has just set:
  // active closed, next one open.
  controller->ShowScreen(eScreenType::Ovenry);
  Frame();
  Open();
  EXPECT_TRUE(Chapter(0, 0).IsDetailsShown()) << "the active chapter opens again";
  EXPECT_TRUE(Chapter(0, 1).IsDetailsShown()) << "another chapter stays as the player left it";
}

TEST_F(UI_TabletScreenTest, QuestLinesFollowTheActiveListAndTheirButtonRunsTheAction) {
  Open();
  UI_StoryQuestsBlock& block = Active(0);
  UI_StoryQuestsBlock& completed = *Chapter(0, 0).completedTasksBlock.Get();
  EXPECT_FALSE(block.GetSceneObject().ActiveSelf()) << "a block without quests hides";
  EXPECT_FALSE(completed.GetSceneObject().ActiveSelf());

  int taps = 0;
  // The returned id identifies this one entry and is what the removal below needs; "quest_short"
  // just selects the texts.
  const int32_t id = Season(0).AddQuestToActiveChapter("quest_short", [&taps]() { ++taps; });
  // The line is read after a frame, not straight after the change in the model.
  Frame();
  ASSERT_EQ(block.Elements().size(), 1u);
  EXPECT_TRUE(block.GetSceneObject().ActiveSelf());
  EXPECT_FALSE(completed.GetSceneObject().ActiveSelf());
  UI_StoryQuestDescription* line = block.Elements()[0];
  EXPECT_EQ(line->Model()->QuestInvId(), id);
  EXPECT_EQ(line->description.Get()->Text(), Kelvra::Game::LocalizationManager::GetText("Meet"));
  const CoreGame::UI_Style& style = CoreGame::UI_StylesStorage::GetStyle("Quest_Active");
  EXPECT_EQ(line->background.Get()->Color(), style.BackgroundColor());
  EXPECT_EQ(line->description.Get()->Color(), style.TextColor());

  // The block lists its lines by their base type; the action button belongs to the quest type, so
  // the cast also proves which kind was created.
  auto* quest = dynamic_cast<UI_StoryQuest*>(line);
  ASSERT_NE(quest, nullptr);
  quest->actionButton.Get()->OnTap();
  EXPECT_EQ(taps, 1);

  // Taken before the removal, since line itself must not be used once its object is gone.
  CoreGame::WeakRef<Engine::SceneObject> lineObject(&line->GetSceneObject());
  Season(0).RemoveQuestFromActiveChapter(id);
  Frame();
  EXPECT_TRUE(block.Elements().empty());
  EXPECT_EQ(lineObject.Target(), nullptr);
  // The block returns to the hidden state it had before the first quest.
  EXPECT_FALSE(block.GetSceneObject().ActiveSelf());
  // Removing it again, with neither a line nor a load, changes nothing.
  Season(0).RemoveQuestFromActiveChapter(id);
  Frame();
  EXPECT_TRUE(block.Elements().empty());
}

TEST_F(UI_TabletScreenTest, AShortQuestLineKeepsTheMinimumHeightAndALongOneGrowsToItsText) {
  // Added before the tablet is first opened, so the lines must come from the list as it stands and
  // not from a later change.
  Season(0).AddQuestToActiveChapter("quest_short", {});
  Season(0).AddQuestToActiveChapter("quest_long", {});
  Open();
  ASSERT_EQ(Active(0).Elements().size(), 2u) << "quests listed before the tablet show at once";
  // Lines keep the order in which the quests were added: the short one first, the long one second.
  const float shortHeight = Active(0).Elements()[0]->RectTransform()->SizeDelta().y;
  const float longHeight = Active(0).Elements()[1]->RectTransform()->SizeDelta().y;
  EXPECT_FLOAT_EQ(shortHeight, UI_StoryQuestDescription::minHeight);
  EXPECT_GT(longHeight, UI_StoryQuestDescription::minHeight);
}

TEST_F(UI_TabletScreenTest, CloseAlwaysLeadsToTheMainScreen) {
  // Coming from Shop is the telling case: a plain return to the previous screen would end there,
  // whereas from Ovenry both rules give the same result.
  for (eScreenType from : {eScreenType::Ovenry, eScreenType::Shop}) {
    controller->ShowScreen(from);
    Frame();
    Open();
    Tablet().closeBtn.Get()->OnTap();
    Frame();
    EXPECT_EQ(Current(), &ScreenFrame<CoreGame::UI_Screen>(eScreenType::Ovenry))
        << CoreGame::ToString(from);
  }
}

}  // namespace
}  // namespace NarrativeTest
