// The client on the bundled content, from a new profile, by taps: the
// kitchen's missions table explains that no mission waits yet; once
// serving customers reached the second level the table takes its mission,
// shows its order and the HUD's navigation button opens the missions
// screen on the mission's point and its order panel; the first story puts its
// task on the middle-left HUD, whose button shows the story guest and goes
// when the story ends.
// Offline: every request is predicted, answered by the fake server and
// compared, so a mismatch would show as a desync.
#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "core/components/GameTagsManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_NarrativeStage.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/localization/LocalizationManager.h"
#include "simulation/level/BM_CharacterSpawner.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/IV_Character.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/FirstStory.h"
#include "view/cutscenes/conversations/UI_ConversationAnswers.h"
#include "view/cutscenes/conversations/UI_ConversationScreen.h"
#include "view/cutscenes/screens/UI_TabletScreen.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_Notifications.h"
#include "view/ui/tasks/UI_ActiveTaskButtons.h"
#include "view/ui/tasks/UI_LocalMissionPoint.h"
#include "view/ui/tasks/UI_LocalMissionsScreen.h"
#include "view/ui/tasks/UI_LocalMissionsScreenStateWidget.h"
#include "view/ui/widgets/UI_HudButtons.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/environment/V_EnvObject_MissionsTable.h"
#include "view/world/visual/V_GlowEffect.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;

// An hour of play at the client's 60 frames a second.
constexpr int cAnHourOfFrames = 60 * 60 * 60;

class ClientMissions : public ClientTest::ClientTestBed {
 protected:
  ClientMissions() : ClientTestBed("client-missions") {}

  static Engine::SceneObject* Table() {
    return CoreGame::GameTagsManager::Instance().TryFindEntity(
        "EnvObject_logic_comm_missions_table");
  }
  static GameModels::Base::Tasks::BM_CombinedTaskGroupEntry& TableEntry() {
    return GameModels::GameModelsRoot::BaseRoot().Tasks().FindTasksEntry("Table", "Regular");
  }
  template <class T>
  static T* InWidget(CoreGame::eWidgetType type) {
    CoreGame::UI_ScreenWidget* widget = UI_Manager::Instance().GetScreenWidget(type);
    return widget != nullptr ? widget->GetSceneObject().GetComponentInChildren<T>(true) : nullptr;
  }
  static bool Glows(Engine::SceneObject& object) {
    V_GlowEffect* glow = object.GetComponent<V_GlowEffect>();
    return glow != nullptr && glow->IsAlive();
  }
  static IV_Character* Guest() { return ClientTest::StoryGuest(); }
  static std::vector<CoreGame::UI_ActiveNarrativeBtnWidget*> NarrativeButtons() {
    CoreGame::UI_ScreenWidget* hud =
        UI_Manager::Instance().GetScreenWidget(CoreGame::eWidgetType::HUD_MiddleLeft);
    auto* container =
        hud != nullptr
            ? hud->GetSceneObject().GetComponentInChildren<CoreGame::UI_ActiveTasksContainer>(true)
            : nullptr;
    return container != nullptr ? container->DynamicTasks()
                                : std::vector<CoreGame::UI_ActiveNarrativeBtnWidget*>{};
  }

  static bool StepUntil(CoreGame::App::ClientApp& client,
                        const std::function<bool()>& ready,
                        int frames) {
    return ClientTest::StepUntil(client, ready, frames);
  }
  void ExpectClean() {
    EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  }
};

// The table stands in the kitchen from the first run; its missions start
// with the second level, which a new profile reaches by serving its
// customers well within an hour of play, and the table takes each mission
// as it comes.
TEST_F(ClientMissions, TheTableExplainsItsEmptyBoardThenTakesTheSecondLevelsMissionOntoTheBoard) {
  auto client = Loaded(Options(7));
  ASSERT_NE(Table(), nullptr) << "the level holds the missions table";
  EXPECT_TRUE(TableEntry().EntryTasks().Elements().empty()) << "a new profile has no mission";

  ASSERT_TRUE(Taps().TapWorldObject(*Table(), 30));
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  auto* toast = CoreGame::UI_Notifications::Instance().textNotification.Get();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->GetSceneObject().ActiveInHierarchy());
  EXPECT_EQ(toast->description.Get()->Text(),
            Kelvra::Game::LocalizationManager::GetText("HELP_MESSAGE_NOT_HAVE_PHONE_MISSIONS"));

  // The scripted player serves every customer by taps.
  CoreGame::App::ScriptedSession::Options play;
  play.orders = -1;
  play.openChestAndEvent = false;
  play.taps = true;
  CoreGame::App::ScriptedSession session(*client, play);
  auto& account = GameModels::GameModelsRoot::BaseRoot().Account();
  ASSERT_TRUE(session.PlayUntil(
      [&] {
        return account.AccountLevel().Value() >= 2 && !TableEntry().EntryTasks().Elements().empty();
      },
      cAnHourOfFrames))
      << "level " << account.AccountLevel().Value() << "\n"
      << out.str();
  ASSERT_TRUE(client->StepUntilIdle(600));
  for (int i = 0; i < 10 && Current() != eScreenType::Ovenry; ++i) {
    CoreGame::App::TapToSkipNewItemPopup(Taps().Driver());
    client->StepUntilIdle(120);
  }
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  GameModels::Base::Tasks::BM_Task* mission = TableEntry().BestAvailableTask().Value().get();
  ASSERT_NE(mission, nullptr);
  EXPECT_TRUE(mission->IsAccepted().Value()) << "the table takes its mission at once";
  EXPECT_EQ(GameModels::GameModelsRoot::BaseRoot().Tasks().CurrentActiveTask().Value().get(),
            mission);
  // The table shows the mission's order, and the HUD's table button holds it.
  auto* table = Table()->GetComponent<V_EnvObject_MissionsTable>();
  ASSERT_NE(table, nullptr);
  EXPECT_NE(table->CurrentInteractionObject(), nullptr) << "the order's bubble over the table";
  auto* tableButton =
      InWidget<CoreGame::UI_ActiveTaskBtnWidget>(CoreGame::eWidgetType::HUD_MiddleLeft);
  ASSERT_NE(tableButton, nullptr);
  EXPECT_EQ(tableButton->Model(), mission);

  // The bottom HUD's navigation button leads to the board.
  auto* navigation = InWidget<Client::View::UI::Widgets::Buttons::UI_NavigationBtnWidget>(
      CoreGame::eWidgetType::HUD_Bottom);
  ASSERT_NE(navigation, nullptr);
  ASSERT_TRUE(Taps().TapUi(navigation->GetSceneObject(), 90));
  client->StepUntilIdle(120);
  ASSERT_EQ(Current(), eScreenType::LocalMission);
  auto* screen = OnCurrentScreen<CoreGame::UI_LocalMissionsScreen>();
  ASSERT_NE(screen, nullptr);
  CoreGame::UI_LocalMissionPoint* regular = nullptr;
  for (const auto& point : screen->MissionsPoints()) {
    ASSERT_NE(point.Get(), nullptr);
    if (point.Get()->PointTypeId() == "Regular") {
      regular = point.Get();
      continue;
    }
    // The other entries have no mission: their content is hidden.
    EXPECT_EQ(point.Get()->GetCurrentMission(), nullptr) << point.Get()->PointTypeId();
  }
  ASSERT_NE(regular, nullptr) << "the board has the regular entry's point";
  EXPECT_EQ(regular->GetCurrentMission(), mission);
  EXPECT_TRUE(regular->GetSceneObject().ActiveInHierarchy());
  EXPECT_FALSE(regular->spawnNextView.Get()->ActiveSelf());
  // The point shows the mission's reward and the time it has left.
  ASSERT_NE(regular->rewards.Get(), nullptr);
  std::vector<Engine::TextLabel*> labels;
  regular->rewards.Get()->GetSceneObject().GetComponentsInChildren<Engine::TextLabel>(labels);
  ASSERT_EQ(mission->RewardList().RewardsAll().size(), 1u);
  const std::string gold = mission->RewardList().RewardsAll().front()->GetUiCount();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                          [&](Engine::TextLabel* label) {
                            return label->GetSceneObject().ActiveInHierarchy() &&
                                   label->Text() == gold;
                          }))
      << "the mission's " << gold << " gold";
  EXPECT_FALSE(regular->lifetimeLabel.Get()->Text().empty());
  // The state panel shows the mission's open order, not its delivery.
  std::vector<CoreGame::UI_LocalMissionsScreenStateWidget*> panels;
  screen->GetSceneObject().GetComponentsInChildren<CoreGame::UI_LocalMissionsScreenStateWidget>(
      panels, true);
  ASSERT_EQ(panels.size(), 2u);
  for (auto* panel : panels)
    EXPECT_EQ(panel->GetSceneObject().ActiveInHierarchy(),
              panel->StateType() == CoreGame::eTaskViewState::Order)
        << static_cast<int>(panel->StateType());
  ExpectClean();
}

// The story's quest puts its task on the middle-left HUD while the guest
// waits: the button shows the default story icon, its tap turns the camera
// to the guest and makes her glow, and the story's end takes it away.
TEST_F(ClientMissions, TheFirstStorysTaskButtonShowsTheGuestAndGoesWithTheStory) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
  ClientTest::PlayFirstTutorialOnly(*client);

  // The tablet offers the quest (its chapter opened when closed).
  CoreGame::UI_StoryQuest* quest = ClientTest::TabletQuest(*client, Taps(), 2400);
  ASSERT_NE(quest, nullptr) << "the story is in " << ClientTest::StoryState();
  CoreGame::CS_LoadItem* story = ClientTest::StoryItem();
  ASSERT_NE(story, nullptr);
  ASSERT_NE(story->GameModel, nullptr);
  GameModels::Base::Tasks::BM_Task* stageTask = story->GameModel->StageTask().Value().get();
  ASSERT_NE(stageTask, nullptr);
  ASSERT_TRUE(Taps().TapUi(quest->actionButton.Get()->GetSceneObject()));

  // Back on the main screen the first run's chests and spices come first.
  CoreGame::UI_ActiveNarrativeBtnWidget* button = nullptr;
  ASSERT_TRUE(ClientTest::TakeTheFirstRunsGiftsUntil(
      *client, Taps(),
      [&] {
        const auto buttons = NarrativeButtons();
        button = buttons.size() == 1 ? buttons.front() : nullptr;
        return button != nullptr && Guest() != nullptr && Current() == eScreenType::Ovenry &&
               Taps().Driver().PointOfUi(button->taskButton.Get()->GetSceneObject()).ok &&
               Guest()->ShownInteractionBubble() != nullptr;
      },
      3000))
      << "the story is in " << ClientTest::StoryState() << "; buttons "
      << NarrativeButtons().size();
  EXPECT_EQ(button->Model(), stageTask);
  EXPECT_EQ(button->taskIcon.Get()->SpriteName().Path(),
            CoreGame::UI_CommonIconsStorage::GetSprite("narrativeTask_default").Path());
  EXPECT_FALSE(button->completedBadge.Get()->ActiveSelf());
  EXPECT_FALSE(button->remaningTimeView.Get()->ActiveSelf()) << "the story waits for nothing";

  // The story holds the camera on the guest; the button makes her glow.
  Engine::SceneObject& guest = Guest()->SceneNode();
  EXPECT_FALSE(Glows(guest));
  ASSERT_TRUE(Taps().TapUi(button->taskButton.Get()->GetSceneObject(), 2));
  EXPECT_TRUE(Glows(guest)) << "the guest glows";
  EXPECT_TRUE(Glows(*Guest()->ShownInteractionBubble())) << "her bubble glows";
  for (int i = 0; i < 180; ++i)
    client->Step();
  const glm::vec3 pivot = CameraRig::Instance().CameraPivotPosition();
  const glm::vec3 at = guest.GetTransform().Position();
  EXPECT_LT(glm::distance(glm::vec2(pivot.x, pivot.z), glm::vec2(at.x, at.z)), 0.5f)
      << "the camera looks at the guest";
  EXPECT_EQ(Current(), eScreenType::Ovenry);

  // Her bubble starts the conversation; the first answer ends the story.
  ASSERT_NE(Guest()->ShownInteractionBubble(), nullptr);
  ASSERT_TRUE(Taps().TapUi(*Guest()->ShownInteractionBubble()));
  CoreGame::UI_ConversationAnswers* answers = nullptr;
  for (int tap = 0; tap < 12 && answers == nullptr; ++tap) {
    for (int i = 0; i < 30; ++i)
      client->Step();
    auto* talk = Current() == eScreenType::Conversation
                     ? OnCurrentScreen<CoreGame::UI_ConversationScreen>()
                     : nullptr;
    if (talk == nullptr)
      continue;
    if (talk->answersControl.Get() != nullptr && talk->answersControl.Get()->HasAnswers()) {
      answers = talk->answersControl.Get();
      break;
    }
    ASSERT_TRUE(Taps().TapUi(talk->GetSceneObject()));
  }
  ASSERT_NE(answers, nullptr) << "the story is in " << ClientTest::StoryState();
  ASSERT_GE(answers->answers.Size(), 1u);
  for (int i = 0; i < 60; ++i)
    client->Step();
  ASSERT_TRUE(Taps().TapUi(answers->answers[0]->GetSceneObject()));
  ASSERT_TRUE(StepUntil(
      *client, [] { return ClientTest::StoryItem() == nullptr; }, 1200))
      << "the story stays in " << ClientTest::StoryState();
  ASSERT_TRUE(client->StepUntilIdle(600));
  EXPECT_TRUE(NarrativeButtons().empty()) << "the story's button went with it";
  ExpectClean();
}

}  // namespace
