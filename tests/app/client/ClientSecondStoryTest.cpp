// The second story on the bundled content, played by taps from a new
// profile: served to the second level, the guest's stage waits with its
// button on the HUD (a reminder scheduled, a countdown over the door); the
// button opens the wait screen, whose countdown runs and whose skip is paid;
// the guest returns under the cinematic bars, which go when she has arrived;
// her bubble opens the talk; the first visitor is found and the camera
// follows him; the order query answers when his order is taken, and once
// his dish is served she asks for a rating and the stage completes. A wait
// that ends while the player is away takes no screen: back in the game the
// welcome screen comes first, and the stage's button calls the guest in.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "core/components/GameTagsManager.h"
#include "engine/ui/Selectable.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_Wait.h"
#include "model/tasks/BM_Task.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/level/IV_Character.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/FirstStory.h"
#include "tests/app/client/support/RequestLog.h"
#include "tests/app/client/support/SecondStory.h"
#include "view/cutscenes/conversations/UI_ConversationScreen.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/tasks/UI_NarrativeWaitTaskDetailsScreen.h"
#include "view/ui/tasks/UI_WelcomeScreen.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/environment/V_Character.h"
#include "view/world/services/ILocalNotifications.h"

namespace {

using ClientTest::CinematicMode;
using ClientTest::eCinematicWidgetMode;
using ClientTest::SecondStoryObject;
using ClientTest::SecondStoryState;
using CoreGame::eScreenType;
using CoreGame::UI_Manager;

class ClientSecondStory : public ClientTest::ClientTestBed {
 protected:
  ClientSecondStory() : ClientTestBed("client-second-story") {}

  // The scheduled local notification of the stage's reminder, or null.
  static const CoreGame::LocalNotification* Reminder() {
    CoreGame::ILocalNotifications* service = CoreGame::ILocalNotifications::Instance();
    const auto* scheduled = service != nullptr ? service->Scheduled() : nullptr;
    if (scheduled == nullptr)
      return nullptr;
    for (const auto& notification : *scheduled)
      if (notification.id == 2)
        return &notification;
    return nullptr;
  }

  // The button's control, as a press finds it.
  static bool Interactable(CoreGame::UI_ActiveNarrativeBtnWidget& button) {
    auto* control = button.GetSceneObject().GetComponentInChildren<Engine::Selectable>(true);
    return control != nullptr && control->Interactable();
  }

  static bool HasParent(const Engine::SceneObject& child, const Engine::SceneObject* parent) {
    for (const Engine::SceneObject* at = child.Parent(); at != nullptr; at = at->Parent())
      if (at == parent)
        return true;
    return false;
  }

  // One tap a message on the talk her bubble opened, until it gives way.
  void TapThroughTheTalk(CoreGame::App::ClientApp& client) {
    const auto talking = [] {
      const std::string state = SecondStoryState();
      return state == "Conversation" || state == "PlayerAgrees" || state.rfind("Guest", 0) == 0;
    };
    for (int tap = 0; tap < 12 && talking(); ++tap) {
      for (int i = 0; i < 40; ++i)
        client.Step();
      if (Current() == eScreenType::Conversation) {
        auto* talk = OnCurrentScreen<CoreGame::UI_ConversationScreen>();
        ASSERT_NE(talk, nullptr);
        ASSERT_TRUE(Taps().TapUi(talk->GetSceneObject()));
      }
    }
    ASSERT_FALSE(talking()) << "the talk never ended";
  }

  // The rate request she asks for answered later by a tap; the stage then
  // completes with its token held.
  void AnswerTheRateRequestLaterToTheEnd(CoreGame::App::ClientApp& client) {
    Client::View::UI::Widgets::UI_RateRequestWidget* rate = nullptr;
    ASSERT_TRUE(ClientTest::StepUntil(
        client,
        [&] {
          rate = ClientTest::ShownRateRequest();
          return rate != nullptr && rate->cancelButton.Get() != nullptr &&
                 Taps().Driver().PointOfUi(rate->cancelButton.Get()->GetSceneObject()).ok;
        },
        1200))
        << "no rate request; the story is in " << SecondStoryState();
    ASSERT_TRUE(Taps().TapUi(rate->cancelButton.Get()->GetSceneObject(), 60));
    EXPECT_EQ(ClientTest::ShownRateRequest(), nullptr);
    ASSERT_TRUE(ClientTest::StepUntil(
        client, [] { return ClientTest::StoryItem(ClientTest::kSecondStory) == nullptr; }, 1200))
        << "the story stays in " << SecondStoryState();
    ASSERT_TRUE(client.StepUntilIdle(600));
    EXPECT_TRUE(GameModels::GameModelsRoot::BaseRoot().Inventory().SimpleTokens().IsAllAvailable(
        std::vector<std::string>{ClientTest::kSecondStory}));
  }

  ClientTest::RequestLog made;
};

TEST_F(ClientSecondStory, TheGuestReturnsAfterTheSkippedWaitAndWatchesAVisitorServed) {
  auto client = Loaded(Options(7));
  auto& root = GameModels::GameModelsRoot::BaseRoot();
  EXPECT_TRUE(ClientTest::StoryItem(ClientTest::kSecondStory) == nullptr)
      << "the second story waits for the second level";

  // ---- served to the second level: the stage waits ----
  ServeByTapsUntil(
      *client, [] { return SecondStoryState() == "Waiting"; }, 30 * 60 * 60);
  EXPECT_GE(root.Account().AccountLevel().Value(), 2);
  GameModels::Base::Tasks::BM_Task* task = ClientTest::SecondStoryTask();
  ASSERT_NE(task, nullptr);
  auto* wait = task->TryFindSubTask<GameModels::BM_SubTask_Wait>(false);
  ASSERT_NE(wait, nullptr);
  ASSERT_TRUE(wait->IsStartedNow()) << "the stage's wait runs from its start";
  // The reminder is scheduled for the wait's end, the countdown hangs over
  // the door, and the task's button stands by the gems the skip costs.
  const CoreGame::LocalNotification* reminder = Reminder();
  ASSERT_NE(reminder, nullptr) << "no reminder scheduled";
  EXPECT_EQ(reminder->title, "Lina is back");
  Engine::SceneObject* waitHud = nullptr;
  ASSERT_TRUE(ClientTest::StepUntil(
      *client,
      [&] {
        waitHud = CoreGame::GameTagsManager::Instance().TryFindEntity("UI_InteractionHud__Wait");
        return waitHud != nullptr;
      },
      300))
      << "no countdown over the door: " << ::testing::PrintToString(Errors());
  EXPECT_TRUE(HasParent(*waitHud, SecondStoryObject("StoryPoint")));
  CoreGame::UI_ActiveNarrativeBtnWidget* button = ClientTest::StageButton(task);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(SecondStoryObject("TaskButton"), &button->GetSceneObject());
  EXPECT_TRUE(HasParent(button->GetSceneObject(), SecondStoryObject("GemsWallet")))
      << "the button stays where the HUD put it";
  EXPECT_TRUE(button->IsReady().Value());
  EXPECT_TRUE(button->remaningTimeView.Get()->ActiveInHierarchy()) << "the button counts down";
  EXPECT_TRUE(Interactable(*button));

  // ---- the button opens the wait screen; its countdown runs ----
  made.Start();
  ASSERT_TRUE(Taps().TapUi(button->taskButton.Get()->GetSceneObject()));
  ASSERT_TRUE(ClientTest::StepUntil(
      *client,
      [] {
        return Current() == eScreenType::NarrativeWaitTaskDetails &&
               UI_Manager::Instance().CurrentScreenPtr()->IsReady().Value();
      },
      300));
  auto* waitScreen = OnCurrentScreen<CoreGame::UI_NarrativeWaitTaskDetailsScreen>();
  ASSERT_NE(waitScreen, nullptr);
  const std::string countdown = waitScreen->timeText.Get()->Text();
  EXPECT_EQ(countdown.rfind("Ready in ", 0), 0u) << countdown;
  EXPECT_EQ(waitScreen->headerRibbonLabel.Get()->Text(), "The story goes on soon");
  for (int i = 0; i < 120; ++i)
    client->Step();
  EXPECT_NE(waitScreen->timeText.Get()->Text(), countdown) << "the countdown stands still";
  EXPECT_EQ(SecondStoryState(), "Waiting");

  // ---- its skip is paid, and the guest returns under the bars ----
  const auto* price = wait->SkipPrice();
  ASSERT_NE(price, nullptr);
  const int64_t asked = price->AmountOf("gems").value_or(-1);
  ASSERT_GT(asked, 0);
  const int64_t gems = Held("gems");
  ASSERT_GE(gems, asked);
  CoreGame::UI_BuyStateButton* skip = waitScreen->skipButton.Get();
  ASSERT_NE(skip, nullptr);
  ASSERT_TRUE(skip->Label() != nullptr && skip->Label()->Text().ends_with(std::to_string(asked)))
      << "the price shows: " << (skip->Label() != nullptr ? skip->Label()->Text() : "no label")
      << " for " << asked;
  ASSERT_TRUE(Taps().TapUi(skip->GetSceneObject()));
  std::vector<std::string> states;
  bool barsOn = false;
  bool lockedDuringBars = false;
  auto watch = [&] {
    const std::string state = SecondStoryState();
    if (states.empty() || states.back() != state)
      states.push_back(state);
    if (Current() == eScreenType::CutsceneMode &&
        CinematicMode() == eCinematicWidgetMode::Default && ClientTest::TopBarHeight() > 0.0f) {
      barsOn = true;
      lockedDuringBars = !Interactable(*button);
    }
  };
  ASSERT_TRUE(ClientTest::StepUntil(
      *client, [] { return SecondStoryState() == "BarsOff"; }, 1800, watch))
      << "the story stays in " << SecondStoryState() << ": " << ::testing::PrintToString(states);
  EXPECT_EQ(made.Count("SkipSubTaskRequest"), 1u) << ::testing::PrintToString(made.Types());
  EXPECT_EQ(gems - Held("gems"), asked);
  EXPECT_TRUE(wait->IsCompletedNow());
  EXPECT_EQ(Reminder(), nullptr) << "the reminder stays after her return";
  EXPECT_TRUE(barsOn) << "the bars never showed: " << ::testing::PrintToString(states);
  EXPECT_TRUE(lockedDuringBars) << "the button took taps under the bars";
  for (const char* state : {"Returned", "GuestWalksIn", "GuestLooksAround"})
    EXPECT_NE(std::find(states.begin(), states.end(), state), states.end())
        << state << ": " << ::testing::PrintToString(states);
  IV_Character* guest = ClientTest::StoryGuest();
  ASSERT_NE(guest, nullptr);
  const glm::vec3 door = SecondStoryObject("StoryPoint")->GetTransform().Position();
  const glm::vec3 at = guest->SceneNode().GetTransform().Position();
  EXPECT_LT(glm::distance(glm::vec2(door.x, door.z), glm::vec2(at.x, at.z)), 1.5f)
      << "she walked to the door";
  // The story holds her free will, and she faces the restaurant she looks
  // around.
  auto* guestView = guest->SceneNode().GetComponent<V_Character>();
  ASSERT_NE(guestView, nullptr);
  ASSERT_NE(guestView->CharacterInteraction(), nullptr);
  EXPECT_FALSE(guestView->CharacterInteraction()->FreeWillEnabled());
  glm::vec3 toView = SecondStoryObject("RestaurantView")->GetTransform().Position() - at;
  glm::vec3 facing = guest->SceneNode().GetTransform().Forward();
  toView.y = 0.0f;
  facing.y = 0.0f;
  EXPECT_GT(glm::dot(glm::normalize(facing), glm::normalize(toView)), 0.9f)
      << "she does not face the restaurant";

  // ---- the bars go; her bubble opens the talk ----
  Engine::SceneObject* bubble = nullptr;
  ASSERT_TRUE(ClientTest::StepUntil(
      *client,
      [&] {
        bubble = guest->ShownInteractionBubble();
        return bubble != nullptr && Current() == eScreenType::Ovenry &&
               CinematicMode() == eCinematicWidgetMode::None &&
               Taps().Driver().PointOfUi(*bubble).ok;
      },
      1200))
      << "her bubble never showed; the story is in " << SecondStoryState() << ", bars "
      << static_cast<int>(CinematicMode());
  EXPECT_FLOAT_EQ(ClientTest::TopBarHeight(), 0.0f);
  EXPECT_TRUE(Interactable(*button)) << "the button takes taps again";
  ASSERT_TRUE(Taps().TapUi(*bubble));
  ASSERT_NO_FATAL_FAILURE(TapThroughTheTalk(*client));

  // ---- a visitor is found and followed ----
  // Customers ask while the restaurant is served: the first who shows his
  // order's bubble is found.
  Engine::SceneObject* visitor = nullptr;
  ServeByTapsUntil(
      *client,
      [&] {
        visitor = SecondStoryObject("Visitor");
        return visitor != nullptr;
      },
      20 * 60 * 60, false);
  ASSERT_NE(visitor, nullptr) << "no visitor found; the story is in " << SecondStoryState();
  EXPECT_EQ(SecondStoryState().rfind("AskOrder", 0), 0u) << SecondStoryState();
  auto* visitorView = visitor->GetComponent<V_Character>();
  ASSERT_NE(visitorView, nullptr);
  ASSERT_NE(visitorView->CurrentTaskModel().Value(), nullptr) << "the visitor has an order";
  EXPECT_NE(visitor, &guest->SceneNode()) << "she is no visitor";
  {
    glm::vec3 toHim =
        visitor->GetTransform().Position() - guest->SceneNode().GetTransform().Position();
    glm::vec3 looks = guest->SceneNode().GetTransform().Forward();
    toHim.y = 0.0f;
    looks.y = 0.0f;
    EXPECT_GT(glm::dot(glm::normalize(looks), glm::normalize(toHim)), 0.9f)
        << "she does not look at the visitor";
  }
  for (int i = 0; i < 120; ++i)
    client->Step();
  const glm::vec3 pivot = CameraRig::Instance().CameraPivotPosition();
  const glm::vec3 his = visitor->GetTransform().Position();
  EXPECT_LT(glm::distance(glm::vec2(pivot.x, pivot.z), glm::vec2(his.x, his.z)), 0.5f)
      << "the camera follows the visitor";

  // ---- the order query answers while his order is served ----
  std::set<std::string> seen;
  Engine::SceneObject* orderCharacter = nullptr;
  ServeByTapsUntil(
      *client,
      [&] {
        const std::string state = SecondStoryState();
        seen.insert(state);
        if (orderCharacter == nullptr)
          orderCharacter = SecondStoryObject("OrderCharacter");
        return state.empty() || state == "Thanks" || state == "GuestLeaves";
      },
      20 * 60 * 60, false);
  // The order query and the recipe query answer in one frame: the story
  // serves pizza only through both.
  EXPECT_TRUE(seen.count("ServingPizza") != 0)
      << "the sample level serves only pizza: " << ::testing::PrintToString(seen);
  EXPECT_EQ(seen.count("ServingOtherDish"), 0u) << ::testing::PrintToString(seen);
  EXPECT_EQ(orderCharacter, visitor) << "the active order is the visitor's";

  // ---- she asks for a rating; the stage completes ----
  ASSERT_NO_FATAL_FAILURE(AnswerTheRateRequestLaterToTheEnd(*client));
  EXPECT_EQ(ClientTest::StageButton(task), nullptr) << "the button went with the story";
  EXPECT_TRUE(ClientTest::StepUntil(
      *client, [] { return ClientTest::StoryGuest() == nullptr; }, 3600))
      << "she never went away";
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// The wait runs out while the player is away: the story starts again past
// it and waits for the stage's button, so the welcome screen is what the
// player meets; the button, tapped, brings her back under the bars, and her
// visit ends as after a skip, the stage completed.
TEST_F(ClientSecondStory, AWaitThatEndedAwayLeavesTheWelcomeScreenFirstAndTheButtonCallsHerIn) {
  auto client = Loaded(Options(7));
  ServeByTapsUntil(
      *client, [] { return SecondStoryState() == "Waiting"; }, 30 * 60 * 60);
  client.reset();
  clock.AdvanceMs(20 * 60 * 1000);
  client = Make(7);
  ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
  ASSERT_TRUE(client->StepUntilIdle(120));
  ASSERT_EQ(Current(), eScreenType::Welcome) << "the story took the screen";
  ASSERT_TRUE(ClientTest::StepUntil(
      *client, [] { return SecondStoryState().rfind("BackSoon", 0) == 0; }, 600))
      << "the story is in " << SecondStoryState();
  GameModels::Base::Tasks::BM_Task* task = ClientTest::SecondStoryTask();
  ASSERT_NE(task, nullptr);
  auto* wait = task->TryFindSubTask<GameModels::BM_SubTask_Wait>(false);
  ASSERT_NE(wait, nullptr);
  EXPECT_TRUE(wait->IsCompletedNow());
  EXPECT_EQ(ClientTest::StoryGuest(), nullptr) << "she came before she was called";

  auto* welcome = OnCurrentScreen<CoreGame::UI_WelcomeScreen>();
  ASSERT_NE(welcome, nullptr);
  ASSERT_TRUE(Taps().TapUi(welcome->skipBtn.Get()->GetSceneObject(), 60));
  ASSERT_TRUE(ClientTest::StepUntil(
      *client, [] { return Current() == eScreenType::Ovenry; }, 600));
  CoreGame::UI_ActiveNarrativeBtnWidget* button = ClientTest::StageButton(task);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(ClientTest::StepUntil(
      *client,
      [&] { return Taps().Driver().PointOfUi(button->taskButton.Get()->GetSceneObject()).ok; },
      600));
  EXPECT_EQ(SecondStoryState().rfind("BackSoon", 0), 0u) << SecondStoryState();
  ASSERT_TRUE(Taps().TapUi(button->taskButton.Get()->GetSceneObject()));
  EXPECT_NE(Current(), eScreenType::NarrativeWaitTaskDetails) << "no wait is left to show";
  bool barsOn = false;
  ASSERT_TRUE(ClientTest::StepUntil(
      *client, [] { return SecondStoryState() == "BarsOff"; }, 1800,
      [&] {
        barsOn = barsOn || (Current() == eScreenType::CutsceneMode &&
                            CinematicMode() == eCinematicWidgetMode::Default);
      }))
      << "the story stays in " << SecondStoryState();
  EXPECT_TRUE(barsOn);
  // The rest of her visit as after a skip: the stage completes, its wait
  // completed when its time came.
  IV_Character* guest = ClientTest::StoryGuest();
  ASSERT_NE(guest, nullptr);
  Engine::SceneObject* bubble = nullptr;
  ASSERT_TRUE(ClientTest::StepUntil(
      *client,
      [&] {
        bubble = guest->ShownInteractionBubble();
        return bubble != nullptr && Current() == eScreenType::Ovenry &&
               Taps().Driver().PointOfUi(*bubble).ok;
      },
      1200));
  ASSERT_TRUE(Taps().TapUi(*bubble));
  ASSERT_NO_FATAL_FAILURE(TapThroughTheTalk(*client));
  ServeByTapsUntil(
      *client,
      [] {
        const std::string state = SecondStoryState();
        return state.empty() || state == "Thanks" || state == "GuestLeaves";
      },
      20 * 60 * 60, false);
  ASSERT_NO_FATAL_FAILURE(AnswerTheRateRequestLaterToTheEnd(*client));
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
