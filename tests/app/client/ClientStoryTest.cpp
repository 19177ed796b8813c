// The story on the bundled content, played by taps after the first run:
// the flow-grade screen's chapters button opens the chapters screen on the
// active chapter, a swipe shows the placeholder chapter without its go
// button, and the go button leads back to the flow-grade screen; the story
// group hands the story guest over under a story's lock and takes her back.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "core/events/WeakCallbacksStorage.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "model/state/BM_Chapter.h"
#include "simulation/level/BM_CharacterSpawner.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/IV_Character.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/chapters/UI_ChaptersScreen.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/tasks/UI_FlowGradeScreen.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_ChapterWidget;
using CoreGame::UI_Manager;

class ClientStory : public ClientTest::ClientTestBed {
 protected:
  ClientStory() : ClientTestBed("client-story") {}

  static UI_ChapterWidget* ShownPage() {
    auto* chapters = OnCurrentScreen<CoreGame::UI_ChaptersScreen>();
    if (chapters == nullptr || chapters->chaptersGroupWidget.Get() == nullptr)
      return nullptr;
    return dynamic_cast<UI_ChapterWidget*>(chapters->chaptersGroupWidget.Get()->Current());
  }

  // A finger across most of the screen's width, a frame a step, then frames
  // for the pages to settle.
  void Swipe(CoreGame::App::ClientApp& client, float towards) {
    const auto width = static_cast<float>(Engine::Screen::Width());
    const glm::vec2 from{width * 0.5f, static_cast<float>(Engine::Screen::Height()) * 0.5f};
    ASSERT_TRUE(Taps().PressAt(from));
    for (int step = 1; step <= 6; ++step) {
      Taps().MoveTo(from + glm::vec2(towards * width * 0.1f * static_cast<float>(step), 0.0f));
      client.Step();
    }
    Taps().Release();
    for (int i = 0; i < 60; ++i)
      client.Step();
  }
};

TEST_F(ClientStory, TheChaptersScreenOpensOnTheActiveChapterAndItsGoButtonLeadsOn) {
  auto client = Loaded();
  UI_Manager::Instance().ShowScreen(eScreenType::FlowGrade);
  ASSERT_TRUE(client->StepUntilIdle(600));
  ASSERT_EQ(Current(), eScreenType::FlowGrade);
  auto* flow = OnCurrentScreen<CoreGame::UI_FlowGradeScreen>();
  ASSERT_NE(flow, nullptr);
  ASSERT_NE(flow->toChaptersBtn.Get(), nullptr);
  // The screen names the active chapter and its part.
  EXPECT_EQ(flow->chapters_Header.Get()->Text(), "Chapter 1, part 2");
  EXPECT_EQ(flow->chapters_Name.Get()->Text(), "The new pizzeria");
  ASSERT_TRUE(Taps().TapUi(flow->toChaptersBtn.Get()->GetSceneObject(), 90));
  ASSERT_EQ(Current(), eScreenType::Chapters);

  // After the first run the first chapter is on its second part.
  UI_ChapterWidget* page = ShownPage();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->CurrentData(), nullptr);
  EXPECT_EQ(page->CurrentData()->ChapterTypeId(), "ch_1");
  EXPECT_EQ(page->chaptersPartsLabel.Get()->Text(), "2/2");
  EXPECT_EQ(page->headerLabel.Get()->Text(), "Chapter 1: The new pizzeria");
  EXPECT_TRUE(page->goButton.Get()->GetSceneObject().ActiveInHierarchy());

  // A swipe to the left brings the placeholder: no go button.
  Swipe(*client, -1.0f);
  page = ShownPage();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->CurrentData(), nullptr);
  EXPECT_EQ(page->CurrentData()->ChapterTypeId(), "ch_2");
  EXPECT_TRUE(page->CurrentData()->IsDummy());
  EXPECT_TRUE(page->dummyView.Get()->ActiveInHierarchy());
  EXPECT_FALSE(page->goButton.Get()->GetSceneObject().ActiveInHierarchy());
  EXPECT_EQ(page->AppliedStyleName(), "Default_BW");

  // Back to the first, whose go button shows the flow-grade screen.
  Swipe(*client, 1.0f);
  page = ShownPage();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->CurrentData()->ChapterTypeId(), "ch_1");
  ASSERT_TRUE(Taps().TapUi(page->goButton.Get()->GetSceneObject(), 90));
  EXPECT_EQ(Current(), eScreenType::FlowGrade);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientStory, TheStoryGroupHandsTheStoryGuestOverUnderALockAndTakesHerBack) {
  auto client = Loaded();
  ASSERT_TRUE(BM_LevelManager::IsAlive());
  BM_CharacterSpawner* spawner = BM_LevelManager::Instance().CharacterSpawner();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->TryFindSpawnedCharacter("story_guest"), nullptr)
      << "she comes only when a story asks";
  CoreGame::WeakCallbacksStorage story;
  IV_Character* guest = nullptr;
  ASSERT_TRUE(spawner->LockControlOverCharacter(
      "story_test", "story_guest",
      story.CreateDelegate<IV_Character*>([&](IV_Character* c) { guest = c; })));
  for (int i = 0; i < 600 && guest == nullptr; ++i)
    client->Step();
  ASSERT_NE(guest, nullptr) << "her template never loaded";
  EXPECT_EQ(guest->InstanceUid(), "story_guest");
  EXPECT_EQ(guest->CharacterName(), "Lina");
  EXPECT_EQ(spawner->TryFindSpawnedCharacter("story_guest"), guest);
  EXPECT_TRUE(spawner->ReleaseControlOverCharacter("story_test", guest));
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
