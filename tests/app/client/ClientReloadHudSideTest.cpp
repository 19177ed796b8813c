// The middle-left HUD's task buttons and the HUDs over the restaurant's
// objects across a desync reload, played from a new profile by taps: the
// daily tasks' button is opened and left, customers are served until the
// second level brings the missions table's mission, the phone's suppliers
// and the food truck's order, then the client reloads. Each HUD of the table below shows the
// new model's values afterwards and its main control still works: the
// daily button opens its screen again after its screen was left, the table
// task's timer counts down, the chest opens its progress, the phone opens
// the suppliers, the food truck's driver shows the new model's order. The
// middle-left HUD stays through the reload, and so does the HUD of the
// scene's own driver; the world HUDs of the level's objects are made anew
// with their objects, as the table says. Offline: every request is predicted, answered by the fake
// server and compared, so a mismatch would show as a desync.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "core/components/GameTagsManager.h"
#include "core/events/WeakRef.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_HasResources.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/DesyncReload.h"
#include "tests/app/client/support/FirstStory.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/ui/hud/UI_EnvObjPhoneHUD.h"
#include "view/ui/hud/UI_InteractionElement_Mission.h"
#include "view/ui/hud/UI_InteractionElement_Order.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/suppliers/UI_SuppliersScreen.h"
#include "view/ui/tasks/UI_ActiveTaskButtons.h"
#include "view/ui/tasks/UI_DailyChestTaskProcessScreen.h"
#include "view/ui/tasks/UI_DailyTasksScreen.h"
#include "view/ui/tasks/UI_SubTask.h"
#include "view/ui/tasks/UI_TasksButtonWidgets.h"
#include "view/world/environment/V_Character.h"
#include "view/world/environment/V_EnvFoodTruck.h"
#include "view/world/environment/V_EnvObject_MissionsTable.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;
using Task = GameModels::Base::Tasks::BM_Task;

class ClientReloadHudSide : public ClientTest::ClientTestBed {
 protected:
  ClientReloadHudSide() : ClientTestBed("client-reload-hud-side") {}

  static GameModels::BM_Root& Root() { return GameModels::GameModelsRoot::BaseRoot(); }
  template <class T>
  static T* MiddleLeft() {
    CoreGame::UI_ScreenWidget* hud =
        UI_Manager::Instance().GetScreenWidget(CoreGame::eWidgetType::HUD_MiddleLeft);
    return hud != nullptr ? hud->GetSceneObject().GetComponentInChildren<T>(true) : nullptr;
  }
  static Engine::SceneObject* Object(const char* typeId) {
    return CoreGame::GameTagsManager::Instance().TryFindEntity(std::string("EnvObject_") + typeId);
  }
  template <class T>
  static T* HudOf(const char* typeId) {
    Engine::SceneObject* object = Object(typeId);
    return object != nullptr ? object->GetComponentInChildren<T>(true) : nullptr;
  }
  static CoreGame::UI_DailyQuestBtnWidget* Daily() {
    return MiddleLeft<CoreGame::UI_DailyQuestBtnWidget>();
  }
  static CoreGame::UI_ActiveTaskBtnWidget* TableButton() {
    return MiddleLeft<CoreGame::UI_ActiveTaskBtnWidget>();
  }
  static CoreGame::UI_ChestBtnWidget* Chest() { return MiddleLeft<CoreGame::UI_ChestBtnWidget>(); }
  static CoreGame::UI_EnvObjPhoneHUD* PhoneHud() {
    return HudOf<CoreGame::UI_EnvObjPhoneHUD>("logic_comm_phone");
  }
  static CoreGame::UI_InteractionElement_Mission* TableBubble() {
    return HudOf<CoreGame::UI_InteractionElement_Mission>("logic_comm_missions_table");
  }
  // The HUD of the food truck's driver, a character of the scene itself.
  static CoreGame::UI_CharacterHUD* DriverHud(CoreGame::App::ClientApp& client) {
    const auto trucks = client.Runtime().Scenes().FindComponents<V_EnvFoodTruck>();
    V_Character* driver = trucks.size() == 1 ? trucks.front()->DriverCharacter() : nullptr;
    return driver != nullptr ? dynamic_cast<CoreGame::UI_CharacterHUD*>(driver->Hud()) : nullptr;
  }
  static Task* TableMission() { return Root().Tasks().CurrentActiveTask().Value().get(); }

  void Close(const Engine::Ref<CoreGame::UI_Button>& close) {
    ASSERT_NE(close.Get(), nullptr);
    Tap(close.Get()->GetSceneObject());
    ASSERT_EQ(Current(), eScreenType::Ovenry);
  }
  // The daily tasks' screen opened by a tap on the button, and left by its
  // close button.
  void OpenAndLeaveTheDailyTasks() {
    CoreGame::UI_DailyQuestBtnWidget* daily = Daily();
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(daily->GetSceneObject().ActiveInHierarchy()) << "the button is there to tap";
    Tap(daily->GetSceneObject());
    ASSERT_EQ(Current(), eScreenType::DailyQuestTaskProcess);
    auto* screen = OnCurrentScreen<CoreGame::UI_DailyTasksScreen>();
    ASSERT_NE(screen, nullptr);
    for (CoreGame::UI_SubTask* card : screen->CardsInOrder())
      EXPECT_NE(card->Model(), nullptr);
    Close(screen->closeButton);
  }

  // A new profile's restaurant played by taps (the scripted player serves
  // every customer) until the second level's mission stands on the table and
  // the phone has its suppliers; what the level-up left showing is closed.
  void ServeToTheSecondLevel(CoreGame::App::ClientApp& client) {
    auto& tasks = Root().Tasks();
    auto& phoneEntry = tasks.FindTasksEntry("Phone", "Phone");
    auto& tableEntry = tasks.FindTasksEntry("Table", "Regular");
    auto& truckEntry = tasks.FindTasksEntry("FoodTruck", "Regular");
    auto& account = Root().Account();
    ServeByTapsUntil(
        client,
        [&] {
          return account.AccountLevel().Value() >= 2 &&
                 !phoneEntry.EntryTasks().Elements().empty() &&
                 !tableEntry.EntryTasks().Elements().empty() &&
                 !truckEntry.EntryTasks().Elements().empty();
        },
        60 * 60 * 60);
  }

  // One HUD of the table: where it is, whether the reload makes it anew (a
  // world HUD goes with its object, which the level makes again), and what
  // a player does with it once the reload is over.
  struct HudCase {
    const char* name;
    std::function<CoreGame::GameBehaviour*(CoreGame::App::ClientApp&)> find;
    bool madeAnewByTheReload;
    std::function<void(ClientReloadHudSide&, CoreGame::App::ClientApp&)> act;
  };
  static const std::vector<HudCase>& Huds();
};

const std::vector<ClientReloadHudSide::HudCase>& ClientReloadHudSide::Huds() {
  static const std::vector<HudCase> huds = {
      {"the daily tasks' button", [](CoreGame::App::ClientApp&) { return Daily(); }, false,
       [](ClientReloadHudSide& test, CoreGame::App::ClientApp&) {
         // It watches the new model's daily task, and stays to be tapped
         // after its screen was left.
         CoreGame::UI_DailyQuestBtnWidget* daily = Daily();
         Task* best = Root().Tasks().FindTasksGroup("DailyTask").BestAvailableTask().Value().get();
         ASSERT_NE(best, nullptr);
         EXPECT_EQ(static_cast<size_t>(daily->ActiveTasksCount() + daily->CompletedTasksCount()),
                   best->SubTasksToUpdate().Count());
         test.OpenAndLeaveTheDailyTasks();
         if (HasFatalFailure())
           return;
         EXPECT_TRUE(daily->activeBadge.Get()->ActiveSelf() ||
                     daily->completedBadge.Get()->ActiveSelf());
         test.OpenAndLeaveTheDailyTasks();
       }},
      {"the table task's button", [](CoreGame::App::ClientApp&) { return TableButton(); }, false,
       [](ClientReloadHudSide&, CoreGame::App::ClientApp& client) {
         CoreGame::UI_ActiveTaskBtnWidget* button = TableButton();
         ASSERT_NE(TableMission(), nullptr);
         EXPECT_EQ(button->Model(), TableMission()) << "the new model's mission";
         ASSERT_TRUE(button->remaningTimeView.Get()->ActiveSelf());
         Engine::TextLabel& label = *button->remainingTimeLabel.Get();
         // The timer counts down: its text moves, and reads the mission's time left.
         const std::string before = label.Text();
         ASSERT_TRUE(ClientTest::StepUntil(
             client, [&] { return label.Text() != before; }, 61 * 60))
             << "the timer stays on " << before;
         std::string left;
         Kelvra::Game::LocalizationManager::FormatTimeString(
             left, TableMission()->CompleteTime().RemainingTime());
         EXPECT_EQ(label.Text(), left);
       }},
      {"the daily chest's button", [](CoreGame::App::ClientApp&) { return Chest(); }, false,
       [](ClientReloadHudSide& test, CoreGame::App::ClientApp&) {
         CoreGame::UI_ChestBtnWidget* chest = Chest();
         ASSERT_NE(chest->TaskModel(), nullptr) << "the new model's chest task";
         const auto& accepted = Root().Tasks().FindTasksGroup("DailyTask").ActiveTasks().Elements();
         EXPECT_TRUE(std::any_of(accepted.begin(), accepted.end(), [&](const auto& task) {
           return task.get() == chest->TaskModel();
         }));
         test.Tap(chest->GetSceneObject());
         ASSERT_EQ(Current(), eScreenType::DailyChestTaskProcess);
         auto* screen = OnCurrentScreen<CoreGame::UI_DailyChestTaskProcessScreen>();
         ASSERT_NE(screen, nullptr);
         test.Close(screen->closeButton);
       }},
      {"the phone's HUD", [](CoreGame::App::ClientApp&) { return PhoneHud(); }, true,
       [](ClientReloadHudSide& test, CoreGame::App::ClientApp& client) {
         CoreGame::UI_EnvObjPhoneHUD* phone = PhoneHud();
         Task* call =
             Root().Tasks().FindTasksEntry("Phone", "Phone").BestAvailableTask().Value().get();
         ASSERT_NE(call, nullptr);
         size_t open = 0;
         for (const auto& subTask : call->SubTasksProgress().Elements())
           open += subTask != nullptr && !subTask->IsCompleted().Value() ? 1u : 0u;
         EXPECT_EQ(phone->countText.Get()->Text(), std::to_string(open));
         ASSERT_TRUE(phone->IsReadyToTap());
         ASSERT_TRUE(test.Taps().TapWorldObject(*Object("logic_comm_phone"), 30));
         client.StepUntilIdle(120);
         ASSERT_EQ(Current(), eScreenType::Suppliers);
         auto* suppliers = OnCurrentScreen<CoreGame::UI_SuppliersScreen>();
         ASSERT_NE(suppliers, nullptr);
         test.Close(suppliers->closeButton);
       }},
      {"the missions table's bubble", [](CoreGame::App::ClientApp&) { return TableBubble(); }, true,
       [](ClientReloadHudSide&, CoreGame::App::ClientApp&) {
         EXPECT_TRUE(TableBubble()->IsActualModel(TableMission())) << "the new model's mission";
       }},
      {"the food truck driver's HUD",
       [](CoreGame::App::ClientApp& client) { return DriverHud(client); }, false,
       [](ClientReloadHudSide&, CoreGame::App::ClientApp& client) {
         // The driver stays with the scene; his bubble shows the new model's order.
         auto* bubble = dynamic_cast<CoreGame::UI_InteractionElement_Order*>(
             DriverHud(client)->CurrentAvailableInteraction());
         ASSERT_NE(bubble, nullptr) << "the driver shows his order";
         const auto& orders = Root().Tasks().FindTasksEntry("FoodTruck", "Regular").EntryTasks();
         EXPECT_TRUE(
             std::any_of(orders.Elements().begin(), orders.Elements().end(),
                         [&](const auto& task) { return task.get() == bubble->TaskModel(); }))
             << "an order of the new model";
       }},
  };
  return huds;
}

TEST_F(ClientReloadHudSide, EachHudShowsTheReloadsModelAndItsMainControlStillWorks) {
  auto client = Loaded(Options(7));
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  // The daily tasks seen before the reload: the button stays on its active badge.
  OpenAndLeaveTheDailyTasks();
  if (HasFatalFailure())
    return;
  ServeToTheSecondLevel(*client);
  if (HasFatalFailure())
    return;

  std::vector<CoreGame::WeakRef<CoreGame::GameBehaviour>> before;
  for (const HudCase& hud : Huds()) {
    CoreGame::GameBehaviour* shown = hud.find(*client);
    ASSERT_NE(shown, nullptr) << hud.name;
    EXPECT_TRUE(shown->GetSceneObject().ActiveInHierarchy()) << hud.name;
    before.emplace_back(shown);
  }
  ASSERT_NE(TableButton()->Model(), nullptr);
  ASSERT_TRUE(TableButton()->remaningTimeView.Get()->ActiveSelf()) << "the mission has a timer";

  ASSERT_TRUE(ClientTest::ReloadAfterDesync(*client, out));
  ASSERT_TRUE(ClientTest::StepUntil(
      *client,
      [&] {
        for (const HudCase& hud : Huds())
          if (hud.find(*client) == nullptr ||
              !hud.find(*client)->GetSceneObject().ActiveInHierarchy())
            return false;
        return Current() == eScreenType::Ovenry;
      },
      600))
      << "every HUD shows again on the main screen";

  for (size_t i = 0; i < Huds().size(); ++i) {
    const HudCase& hud = Huds()[i];
    SCOPED_TRACE(hud.name);
    EXPECT_EQ(before[i].Target() == nullptr, hud.madeAnewByTheReload);
    hud.act(*this, *client);
    if (HasFatalFailure())
      return;
  }
  EXPECT_EQ(Errors(), ClientTest::Journal{});
  EXPECT_EQ(desyncs, (ClientTest::Journal{"Testing"}));
}

}  // namespace
