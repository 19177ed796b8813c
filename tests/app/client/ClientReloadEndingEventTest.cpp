// The visitors of an event that ends, across a desync reload, played from a
// new profile. The hall's event is started by taps, and the event's day
// passes on the frames of a slow device (5 s each): the back end
// regenerates the event's tasks every hour, and no desync comes of it. An
// event visitor comes near the end and is there when the time runs out: it
// stays, its ended group with it. A desync reload then builds a new model:
// the visitor goes with the old one, and no character shows or carries an
// order of the old model.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "core/timing/TimeStamp.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "model/state/BM_Event.h"
#include "model/state/BM_Events.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvArea.h"
#include "model/tasks/BM_Task.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/level/BM_CharacterSpawnData.h"
#include "simulation/level/BM_CharacterSpawnGroup_Generating.h"
#include "simulation/level/BM_CharacterSpawner.h"
#include "simulation/level/BM_LevelManager.h"
#include "tests/app/client/support/AreaHuds.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/DesyncReload.h"
#include "tests/app/client/support/SeatedCustomers.h"
#include "view/ui/hud/UI_AreaHUD.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/widgets/UI_EventsWidget.h"
#include "view/ui/widgets/UI_EventsWidget_Frame.h"
#include "view/world/environment/V_Character.h"

namespace {

using Task = GameModels::Base::Tasks::BM_Task;

class ClientReloadEndingEvent : public ClientTest::ClientTestBed {
 protected:
  ClientReloadEndingEvent() : ClientTestBed("client-reload-ending-event") {}

  static GameModels::BM_Event* RunningEvent() {
    return GameModels::GameModelsRoot::Instance() != nullptr
               ? GameModels::GameModelsRoot::BaseRoot().Events().CurrentActiveEvent().Value().get()
               : nullptr;
  }
  static bool EventRuns() { return RunningEvent() != nullptr; }
  static BM_CharacterSpawner& Spawner() {
    BM_CharacterSpawner* spawner = BM_LevelManager::Instance().CharacterSpawner();
    EXPECT_NE(spawner, nullptr);
    return *spawner;
  }

  // Taps the hall's event announcement and its start button.
  void StartTheHallsEvent() {
    CoreGame::UI_AreaHUD* hall = ClientTest::AreaHud(*client, "hall");
    ASSERT_NE(hall, nullptr);
    ASSERT_NE(hall->eventBtn.Get(), nullptr);
    ASSERT_TRUE(Taps().TapUi(hall->eventBtn.Get()->GetSceneObject(), 60));
    client->StepUntilIdle(120);
    auto* frame = dynamic_cast<Client::View::UI::Widgets::Frames::UI_EventsWidget_Frame*>(
        CoreGame::UI_Manager::Instance().GetWidgetFrame(CoreGame::eWidgetType::EventsInfo));
    ASSERT_NE(frame, nullptr);
    Client::View::UI::Widgets::UI_EventsWidget* start = frame->Content().Value();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(Taps().TapUi(start->startBtn.Get()->GetSceneObject(), 60));
    ASSERT_TRUE(client->StepUntilIdle(600));
    ASSERT_TRUE(EventRuns());
  }

  // Frames of `stepMs` each while the event has more than `leftMs` to run.
  void StepWhileTheEventRuns(int64_t stepMs, int64_t leftMs) {
    for (int i = 0; i < 40000 && desyncs.empty(); ++i) {
      GameModels::BM_Event* event = RunningEvent();
      if (event == nullptr || event->FinishTime()->RemainingTimeMilliseconds() <= leftMs)
        return;
      clock.AdvanceMs(stepMs - 16);  // the frame itself moves 1/60 s
      client->Step();
    }
  }

  // Steps until a visitor of the running event is on the scene.
  V_Character* WaitForAnEventVisitor() {
    for (int i = 0; i < 60 * 300; ++i) {
      client->Step();
      if (Spawner().EventSpawners().empty())
        continue;
      for (BM_CharacterSpawnData* spawned : Spawner().EventSpawners().front()->SpawnedDatas()) {
        auto* character = dynamic_cast<V_Character*>(spawned->Character());
        if (character != nullptr && character->IsActiveAndEnabled())
          return character;
      }
    }
    return nullptr;
  }

  // From a new profile: the hall's event starts, its day passes on slow
  // frames, and one of its visitors is on the scene when it ends.
  void PlayUntilTheEventEndsWithAVisitor() {
    client = Loaded(Options(7));
    ASSERT_TRUE(client->StepUntilIdle(120));
    StartTheHallsEvent();
    if (HasFatalFailure())
      return;
    StepWhileTheEventRuns(5000, 3 * 60 * 1000);
    ASSERT_EQ(desyncs, ClientTest::Journal{}) << "the event's day on 5 s frames";
    ASSERT_TRUE(EventRuns());
    V_Character* visitor = WaitForAnEventVisitor();
    ASSERT_NE(visitor, nullptr) << "an event visitor comes";
    visitorUid = visitor->InstanceUid();
    // A second a frame: the event's last minutes run out while it stays.
    StepWhileTheEventRuns(1000, 0);
    client->Step();
    ASSERT_EQ(desyncs, ClientTest::Journal{});
    ASSERT_FALSE(EventRuns());
    ASSERT_EQ(Spawner().EndingEventSpawnersCount(), 1u);
    ASSERT_TRUE(VisitorOnTheScene()) << "the ended event's visitor stays to be served";
  }
  // Characters go back to their pool: the visitor is known by its uid.
  bool VisitorOnTheScene() const {
    for (V_Character* c : client->Runtime().Scenes().FindComponents<V_Character>())
      if (c->IsActiveAndEnabled() && c->InstanceUid() == visitorUid)
        return true;
    return false;
  }

  std::unique_ptr<CoreGame::App::ClientApp> client;
  std::string visitorUid;
};

TEST_F(ClientReloadEndingEvent, AnEndedEventsVisitorGoesWithTheOldModel) {
  PlayUntilTheEventEndsWithAVisitor();
  if (HasFatalFailure())
    return;
  // Every task a character carries now is the old model's; held so that no
  // new task takes an address of theirs.
  const auto oldTasks = BM_LevelManager::Instance().GetAllCharactersTasks();
  std::set<const Task*> old;
  for (const auto& task : oldTasks)
    old.insert(task.get());
  ASSERT_FALSE(old.empty());

  ASSERT_TRUE(ClientTest::ReloadAfterDesync(*client, out));
  Frames(*client, 60);

  EXPECT_FALSE(VisitorOnTheScene()) << "the ended event's visitor went with the old model";
  EXPECT_EQ(Spawner().EndingEventSpawnersCount(), 0u);
  for (V_Character* c : client->Runtime().Scenes().FindComponents<V_Character>()) {
    auto* bubble = c->IsActiveAndEnabled() ? ClientTest::ShownOrderBubble(*c) : nullptr;
    if (bubble != nullptr) {
      EXPECT_EQ(old.count(bubble->TaskModel()), 0u)
          << c->InstanceUid() << " shows an order of the old model";
    }
  }
  for (const auto& held : BM_LevelManager::Instance().GetAllCharactersTasks())
    EXPECT_EQ(old.count(held.get()), 0u) << "no character carries a task of the old model";
  EXPECT_EQ(Errors(), ClientTest::Journal{});
  EXPECT_EQ(desyncs, ClientTest::Journal{"Testing"});
}

// The hall is full when the event ends, so its visitor still waits at the
// door: it gives up and leaves on its own, and its ended group goes once it
// has.
TEST_F(ClientReloadEndingEvent, AnEndedEventsVisitorAtTheDoorLeavesOnItsOwn) {
  PlayUntilTheEventEndsWithAVisitor();
  if (HasFatalFailure())
    return;
  const V_Character* visitor = nullptr;
  for (V_Character* c : client->Runtime().Scenes().FindComponents<V_Character>())
    if (c->IsActiveAndEnabled() && c->InstanceUid() == visitorUid)
      visitor = c;
  ASSERT_NE(visitor, nullptr);
  ASSERT_NE(visitor->CharacterInteractionObject(), nullptr);
  ASSERT_EQ(visitor->CharacterInteractionObject()->CurrentLevelArea(), nullptr)
      << "not let in: it waits at the door";
  // Two game minutes of 1/60 s frames.
  for (int i = 0; i < 2 * 60 * 60 && VisitorOnTheScene(); ++i)
    client->Step();
  EXPECT_FALSE(VisitorOnTheScene()) << "the ended event's visitor left";
  Frames(*client, 600);
  EXPECT_EQ(Spawner().EndingEventSpawnersCount(), 0u) << "its group gave its looks back";
  EXPECT_EQ(Errors(), ClientTest::Journal{});
  EXPECT_EQ(desyncs, ClientTest::Journal{});
}

}  // namespace
