/*
 * Exercises a character view between the level, a task model and a HUD. The fixture builds each
 * character as a small object tree; Init gives it an id and a HUD, and a task or fake order then
 * holds its spawn slot. Tests edit the player document and apply it, or move the clock, then read
 * the slot flag, the events and the HUD's journal. The later tests cover couriers that explain a
 * wait, a truck that passes taps to its driver, and HUD prefabs that cannot be loaded.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "core/logging/CapturingAppender.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "model/state/BM_Utils.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/BM_Order_Fake.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/simulation/support/LevelTasksFixture.h"
#include "tests/support/MemoryStorage.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/view/world/support/FakeObjectKindParts.h"
#include "tests/view/world/support/RecordingCharacterHud.h"
#include "view/world/environment/V_Character.h"
#include "view/world/environment/V_Character_Courier.h"
#include "view/world/environment/V_EnvCourier.h"
#include "view/world/environment/V_EnvFoodTruck.h"
#include "view/world/environment/V_EnvFoodTruckDriver.h"

namespace {

using Kelvra::Game::LocalizationManager;
using WorldViewTest::RecordingCharacterHud;

constexpr int kInside = V_Character::cDefaultInsideShadowLayer;
constexpr int kOutside = V_Character::cDefaultOutsideShadowLayer;

// A level with visitor tasks and fake orders, a courier group whose only
// entry predicts its next task 100 s after its last charge, and characters
// built as their templates build them: the view beside the simulation
// object, an animator and shadow quads below, a tap box, a HUD anchor.
class V_CharacterTest : public SimTest::LevelTasksFixture {
 protected:
  V_CharacterTest() {
    // The group and its cooldown template go into the configs before StartLevel, so the level
    // starts with them.
    configs.AddTaskGroup("Couriers", {"A"});
    config_game::TaskTemplateType& timed = configs.templates.emplace_back();
    timed.set_tasktemplateid("cool_100");
    timed.mutable_randomlifetime()->set_chargecooldown(100);
    StartLevel();

    // The package, the storage and the imported terms are all in place before Init selects the
    // language.
    Localization::LocalizationPackage::SetCurrent(&package);
    LocalizationManager::SetStorage(&storage);
    package.GlobalSources()[0]->ImportCSV(
        "Key,Type,Desc,English [en]\n"
        "COURIER_WAIT_TIME_BUBBLE_TEXT,Text,,Next courier in {0}\n"
        "COURIER_NO_TASKS_TEXT,Text,,No deliveries today\n"
        "TIME_COMMON_MINUTES_SECONDS,Text,,{2}m {3}s\n");
    LocalizationManager::Init("en");
  }
  // Both globals point at members of this fixture. The destructor body runs before the members are
  // destroyed, so clearing them here leaves no dangling pointer for the next test.
  ~V_CharacterTest() override {
    LocalizationManager::SetStorage(nullptr);
    Localization::LocalizationPackage::SetCurrent(nullptr);
  }

  template <class View = V_Character>
  View& Character(const std::string& name) {
    Engine::SceneObject& root = scene.CreateObject(name);
    // Has to stay the first child: Layers and the animator check reach the model through Child(0).
    Engine::SceneObject& model = root.CreateChild("model");
    model.AddComponent<Engine::Animator>();
    model.CreateChild("shadow_in").SetLayer(kInside);
    model.CreateChild("shadow_out").SetLayer(kOutside);
    // A part on neither shadow layer, there to show that switching shadows leaves other parts
    // alone.
    model.CreateChild("body").SetLayer(3);
    Engine::SceneObject& tap = root.CreateChild("tap");
    // Raised by half the box's height, so the box stands on the character's origin and covers y
    // from 0 to 2.
    tap.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    tap.AddComponent<Engine::BoxCollider>().SetSize({1.0f, 2.0f, 1.0f});
    Engine::SceneObject& anchor = root.CreateChild("hud_anchor");
    auto& interaction = root.AddComponent<BM_CharacterInteractionObject>();
    View& view = root.AddComponent<View>();
    // The references are filled in before TryInitialize, so the view's initialisation already
    // finds them.
    view.characterInteraction = &interaction;
    view.tapCollider = tap.GetComponent<Engine::BoxCollider>();
    view.hudTransform = &anchor.GetTransform();
    CoreGame::BaseUtils::TryInitialize(root);
    return view;
  }
  // Makes a new HUD on each call, so characters do not share one. The 2.5 offset gives the
  // adoption check a local position that must survive reparenting.
  RecordingCharacterHud& Hud() {
    Engine::SceneObject& node = scene.CreateObject("hud");
    node.GetTransform().SetLocalPosition({0.0f, 2.5f, 0.0f});
    return node.AddComponent<RecordingCharacterHud>();
  }
  // Visitor task `id` in the next document.
  void VisitorTask(uint32_t id) {
    // Writes only to the document. The model exists, and Task can find it, once ApplyAndFlush has
    // run.
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", id);
    pdata::SubTaskProgressEntry* order = task.add_subtasks();
    order->set_tasktype(pdata::SubTaskTypeOrder);
    auto* portion = order->mutable_order()->add_ordertasks();
    portion->set_resulttokentypeid("pizza");
    portion->set_requiredcount(1);
  }
  // Finds the live model by its id, or gives null when there is none. The result shares ownership,
  // so the tests use it as a temporary; a stored copy would keep the model alive after its task
  // has gone.
  std::shared_ptr<GameModels::Base::Tasks::BM_Task> Task(uint32_t id) {
    for (const auto& task :
         Root().Tasks().FindTasksEntry("Visitors", "Regular").EntryTasks().Elements())
      if (task->TaskInvId() == id)
        return task;
    return nullptr;
  }
  // Lists the layers in creation order: shadow_in, shadow_out, body.
  static std::vector<int> Layers(V_Character& view) {
    std::vector<int> out;
    Engine::SceneObject& model = view.GetSceneObject().Child(0);
    for (size_t i = 0; i < model.ChildCount(); ++i)
      out.push_back(model.Child(i).Layer());
    return out;
  }

  ModelTest::FakeLobby lobby;  // components prepare at once
  Localization::LocalizationPackage package;
  NetTest::MemoryStorage storage;
};

TEST_F(V_CharacterTest, InitTagsTheCharacterAdoptsItsHudAndRegistersWithTheLevel) {
  V_Character& ann = Character("Ann");
  client_view_data::ViewData_Icons icons;
  icons.set_small_icon("ann_small");
  // The refused call must leave no trace in the level: Init below uses "c1" again, and a uid still
  // registered would be rejected as a duplicate.
  EXPECT_THROW(ann.Init("c1", nullptr, "Ann", icons), CoreGame::ArgumentNullException);

  RecordingCharacterHud& hud = Hud();
  ann.Init("c1", &hud, "Ann", icons);
  EXPECT_EQ(hud.journal, (std::vector<std::string>{"Init c1"}));
  EXPECT_EQ(ann.SettedGameTags(), (std::vector<std::string>{"Character_c1"}));
  EXPECT_EQ(hud.GetSceneObject().Parent(), &ann.GetSceneObject());
  // The local offset is kept, not the world position, so the HUD sits 2.5 above its new parent.
  EXPECT_EQ(hud.GetTransform().LocalPosition(), glm::vec3(0.0f, 2.5f, 0.0f));
  EXPECT_EQ(ann.CharacterInteractionObject()->CharacterInstanceUid(), "c1");
  EXPECT_EQ(ann.SmallIconName(), "ann_small");
  EXPECT_EQ(ann.Hud(), &hud);
  // The duplicate error is the proof that Init had already registered this uid.
  EXPECT_THROW(level->RegistryCharacter(ann), CoreGame::DuplicateKeyException);

  // The despawn leaves the level: the uid is free again.
  ann.External_Despawn();
  EXPECT_NO_THROW(level->RegistryCharacter(ann));
}

TEST_F(V_CharacterTest, TheSpawnSlotIsReleasedOnceByWhicheverComesFirst) {
  VisitorTask(5);
  VisitorTask(6);
  VisitorTask(7);
  ApplyAndFlush(doc);
  struct Case {
    const char* name;
    uint32_t task;
    bool spawnerFirst;  // the spawner clears the flag before the task goes
    bool despawnFirst;  // the character despawns before the task goes
    // How many times the character raises its task time event over the whole case.
    int released;
    // The slot flag once the task is gone. It stays true only where nobody was left to clear it.
    bool lockedAfter;
  };
  const Case cases[] = {
      {"the task goes first", 5, false, false, 1, false},
      {"the spawner released it first", 6, true, false, 0, false},
      // Even with the flag left set, a despawned character hears nothing.
      {"the character despawned first", 7, false, true, 0, true},
  };
  std::vector<V_Character*> views;
  // Sized before the loop because the listeners hold it by reference and count into their own
  // slot. The index is captured by value, as the loop variable does not outlive its pass.
  std::vector<int> released(std::size(cases), 0);
  CoreGame::WeakCallbacksStorage listener;
  // All three characters are set up before the document changes, so a single apply takes away
  // their tasks together and each case meets the same event.
  for (size_t i = 0; i < std::size(cases); ++i) {
    V_Character& view = Character(cases[i].name);
    view.Init("c" + std::to_string(i), &Hud(), cases[i].name, {});
    view.TaskTimeComeEvent().AddListener(listener,
                                         [&released, i](IV_Character*) { ++released[i]; });
    // Taking a task locks the spawn slot at once, before any frame runs.
    view.SetTask(Task(cases[i].task), false, std::nullopt);
    EXPECT_TRUE(view.IsLockedSpawnResource());
    EXPECT_EQ(view.CurrentTaskModel().Value(), Task(cases[i].task).get());
    if (cases[i].spawnerFirst)
      view.SetIsLockedSpawnResource(false);
    if (cases[i].despawnFirst)
      view.External_Despawn();
    views.push_back(&view);
  }
  doc.mutable_visitortasksprogress()->Clear();  // every task's model goes
  ApplyAndFlush(doc);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    // Task 5 goes while its slot is locked: one event, flag cleared. Task 6 finds the flag already
    // cleared, so no second release is announced. Task 7's character has despawned, so there is no
    // event and the flag stays as it was.
    EXPECT_EQ(released[i], cases[i].released);
    EXPECT_EQ(views[i]->IsLockedSpawnResource(), cases[i].lockedAfter);
    // Never left on a dead task, a despawned (pooled) character's included.
    EXPECT_EQ(views[i]->CurrentTaskModel().Value(), nullptr);
  }
}

TEST_F(V_CharacterTest, AnAccomplishedTaskStopsShowingButKeepsTheSlot) {
  VisitorTask(5);
  ApplyAndFlush(doc);
  V_Character& ann = Character("Ann");
  RecordingCharacterHud& hud = Hud();
  ann.Init("c1", &hud, "Ann", {});
  int released = 0;
  CoreGame::WeakCallbacksStorage listener;
  ann.TaskTimeComeEvent().AddListener(listener, [&released](IV_Character*) { ++released; });
  // The flag passed as true shows up as "ready" in the HUD's journal.
  ann.SetTask(Task(5), true, CoreGame::WeakDelegate<>(listener, [] {}));
  EXPECT_EQ(hud.journal.back(), "SetTask 5 c1 ready");

  // The zero indexes reach the only group, entry and task, all made by VisitorTask(5). The task is
  // completed in place, not removed, which is what sets this case apart from a task that goes.
  doc.mutable_visitortasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks(0)
      ->set_iscompleted(true);
  ApplyAndFlush(doc);
  EXPECT_EQ(ann.CurrentTaskModel().Value(), nullptr);
  // The slot is still held here although the character shows no task; completion alone neither
  // clears the flag nor raises the event.
  EXPECT_TRUE(ann.IsLockedSpawnResource());
  EXPECT_EQ(released, 0);
}

TEST_F(V_CharacterTest, AFakeOrdersTimeReleasesTheSlotOnce) {
  V_Character& ann = Character("Ann");
  ann.Init("c1", &Hud(), "Ann", {});
  int released = 0;
  CoreGame::WeakCallbacksStorage listener;
  ann.TaskTimeComeEvent().AddListener(listener, [&released](IV_Character*) { ++released; });
  // The scripted draws are used up in the order they are pushed, so these three lines have to
  // follow the order in which the fake order asks for them.
  draws.Push(0);   // the pool's only task
  draws.Push(0);   // its only order type
  draws.Push(65);  // due in 65 s
  level->SetFakeOrderForCharacter(ann, false);
  EXPECT_TRUE(ann.IsLockedSpawnResource());
  // One second past the 65 s due time. The frames that follow let the order notice it, and there
  // are several of them so that a repeated release would be counted.
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 66000);
  rt.Frame(3);
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(ann.IsLockedSpawnResource());
}

TEST_F(V_CharacterTest, ShadowsSwitchLayersAndAHiddenCharacterKeepsItsAnimation) {
  V_Character& ann = Character("Ann");
  // The shadow_in quad was created on the inside layer, so initialisation itself has already put
  // both quads on the outside layer.
  EXPECT_EQ(Layers(ann), (std::vector<int>{kOutside, kOutside, 3}));
  ann.OnEnterArea();
  EXPECT_EQ(Layers(ann), (std::vector<int>{kInside, kInside, 3}));
  ann.OnLeaveArea();
  EXPECT_EQ(Layers(ann), (std::vector<int>{kOutside, kOutside, 3}));
  // Disable deactivates the whole object, and an animator normally loses its state when that
  // happens. This setting lets the character continue where it was.
  EXPECT_TRUE(
      ann.GetSceneObject().Child(0).GetComponent<Engine::Animator>()->keepAnimatorStateOnDisable);
  ann.Disable();
  EXPECT_FALSE(ann.GetSceneObject().ActiveSelf());
  ann.Enable();
  EXPECT_TRUE(ann.GetSceneObject().ActiveSelf());
}

TEST_F(V_CharacterTest, TapsGoThroughTheHudAndBoundsAreTheTapBox) {
  V_Character& ann = Character("Ann");
  RecordingCharacterHud& hud = Hud();
  ann.Init("c1", &hud, "Ann", {});
  std::vector<std::string> journal;
  CoreGame::WeakCallbacksStorage listener;
  // Compares the handler with the character, so an event raised for another object is journalled
  // as "click?" and fails the test.
  ann.ClickEvent().AddListener(
      listener, [&](IUI_TapHandler* h) { journal.push_back(h == &ann ? "click" : "click?"); });
  EXPECT_FALSE(ann.IsReadyToTap());
  hud.readyToTap = true;
  EXPECT_TRUE(ann.IsReadyToTap());
  // One tap does two things: the HUD gets its own OnTap and the listeners get a click.
  ann.OnTap();
  EXPECT_EQ(hud.journal.back(), "OnTap");
  EXPECT_EQ(journal, (std::vector<std::string>{"click"}));

  ann.GetTransform().SetPosition({3.0f, 0.0f, 4.0f});
  EXPECT_TRUE(ann.IsUseCustomBounds());
  const Engine::Bounds bounds = ann.CalcWorldBounds();
  // The box centre is 3, 1, 4: the root's position plus the tap node's offset of 1 in y. Half the
  // size is 0.5, 1, 0.5, which gives 2.5, 0, 3.5 here and 3.5, 2, 4.5 for the maximum.
  EXPECT_EQ(bounds.Min(), glm::vec3(2.5f, 0.0f, 3.5f));
  EXPECT_EQ(bounds.Max(), glm::vec3(3.5f, 2.0f, 4.5f));

  // Outside control and the character's own will exclude each other: enabling one turns the other
  // off.
  ann.EnableControl();
  EXPECT_FALSE(ann.CharacterInteractionObject()->FreeWillEnabled());
  ann.DisableControl();
  EXPECT_TRUE(ann.CharacterInteractionObject()->FreeWillEnabled());
}

TEST_F(V_CharacterTest, ACourierWithNothingToOfferSaysHowLongUntilTheNextTask) {
  // The entry's last charge 10 s ago: the next task in 90 s.
  pdata::TaskSystemGroupData& group = *doc.mutable_regulartasksprogress()->add_groupsdata();
  group.set_grouptypeid("Couriers");
  pdata::TaskSystemEntryData& entry = *group.add_groupentries();
  entry.set_entrytypeid("A");
  entry.mutable_tasksprogress()->mutable_cache()->set_templatetypeid("cool_100");
  entry.mutable_tasksprogress()->mutable_cache()->set_lastchargetime(ModelTest::kNow - 10);
  ApplyAndFlush(doc);

  auto& courier = Character<V_Character_Courier>("Courier");
  RecordingCharacterHud& hud = Hud();
  courier.Init("c1", &hud, "Bob", {});
  EXPECT_FALSE(courier.IsReadyToTap());  // no group tracked: the HUD decides
  courier.SetTrackingTasksGroup("Nobody");
  // An unknown group name does not throw; it leaves no group tracked.
  EXPECT_EQ(courier.TrackingTasksGroup(), nullptr);
  courier.SetTrackingTasksGroup("Couriers");
  ASSERT_NE(courier.TrackingTasksGroup(), nullptr);
  EXPECT_TRUE(courier.IsNeedShowWaitMessage());
  EXPECT_TRUE(courier.IsReadyToTap());
  int clicks = 0;
  CoreGame::WeakCallbacksStorage listener;
  courier.ClickEvent().AddListener(listener, [&clicks](IUI_TapHandler*) { ++clicks; });

  courier.OnTap();
  // The cooldown of 100 s less the 10 s gone leaves 90 s. The time text takes its arguments 2 and
  // 3, here 1 and 30, and the result fills the wait text. The message is set before the HUD is
  // shown.
  EXPECT_EQ(hud.journal,
            (std::vector<std::string>{
                "Init c1", "ShowRawMessage Next courier in <smallcaps>1m 30s</smallcaps> counting",
                "Show"}));
  EXPECT_FLOAT_EQ(hud.lifetime, 5.0f);
  // The click is raised even though the courier answered the tap itself and the HUD got no OnTap.
  EXPECT_EQ(clicks, 1);
  // Four seconds on, 86 s are left, hence 1m 26s. The recording HUD counts only when the test
  // calls Tick.
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 4000);
  EXPECT_TRUE(hud.Tick());
  EXPECT_EQ(hud.text, "Next courier in <smallcaps>1m 26s</smallcaps>");
  hud.Hide();
  EXPECT_FALSE(hud.Tick());  // the hide ended the countdown

  // Once the time has passed there is nothing to wait for.
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 120000);
  // The charge came due at 90 s and the clock now stands at 120 s, so the courier falls back to
  // the text without a time.
  courier.OnTap();
  EXPECT_EQ(hud.journal.back(), "Show");
  // Second from the end, because each message is followed by a "Show".
  EXPECT_EQ(hud.journal[hud.journal.size() - 2], "ShowRawMessage No deliveries today");
  EXPECT_EQ(clicks, 2);

  // A HUD ready for the tap takes it instead.
  hud.readyToTap = true;
  // The group is still tracked, yet the HUD's readiness wins: OnTap is the last entry and no new
  // message follows it.
  courier.OnTap();
  EXPECT_EQ(hud.journal.back(), "OnTap");
  EXPECT_EQ(clicks, 3);
}

}  // namespace

// Outside the unnamed namespace, but the fixture is still visible, as both are in one translation
// unit.
TEST_F(V_CharacterTest, TheFoodTruckPlaysItsLoadingAndPassesTheTapToItsCourierDriver) {
  std::vector<std::string> journal;
  ObjectKindsTest::ScopedFakeJournal fakeJournal(journal);
  Engine::SceneObject& truckNode = scene.CreateObject("truck");
  truckNode.CreateChild("clips").AddComponent<ObjectKindsTest::FakeVisualController>();
  auto& truck = truckNode.AddComponent<V_EnvFoodTruck>();
  // The truck plays its clips through this child, whose fake controller writes to the journal
  // under the child's name, "clips".
  truck.animations = &truckNode.Child(0);
  CoreGame::BaseUtils::TryInitialize(truckNode);
  EXPECT_FALSE(truck.CanMove());
  EXPECT_EQ(truck.ImportanceLevel(), eImportanceLevel::Last);
  EXPECT_EQ(truck.GetTapPriority(), 0);
  int clicks = 0;
  CoreGame::WeakCallbacksStorage listener;
  // Adds one only when the handler is this truck, so a click raised for another object leaves the
  // count short.
  truck.ClickEvent().AddListener(listener, [&](IUI_TapHandler* h) { clicks += h == &truck; });

  // No driver: refuses taps; called anyway it clicks and plays.
  EXPECT_FALSE(truck.IsReadyToTap());
  truck.OnTap();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"clips.Play:FoodTruck_Loading:0"}));
  // An object without a character component is not taken as a driver, and the driver stays null.
  truck.SetDriverCharacter(&scene.CreateObject("nobody"));
  EXPECT_EQ(truck.DriverCharacter(), nullptr);

  pdata::TaskSystemGroupData& group = *doc.mutable_regulartasksprogress()->add_groupsdata();
  group.set_grouptypeid("Couriers");
  pdata::TaskSystemEntryData& entry = *group.add_groupentries();
  entry.set_entrytypeid("A");
  entry.mutable_tasksprogress()->mutable_cache()->set_templatetypeid("cool_100");
  entry.mutable_tasksprogress()->mutable_cache()->set_lastchargetime(ModelTest::kNow - 10);
  ApplyAndFlush(doc);
  auto& driver = Character<V_Character_Courier>("Driver");
  RecordingCharacterHud& hud = Hud();
  driver.Init("d1", &hud, "Dan", {});
  truck.SetDriverCharacter(&driver.GetSceneObject());
  EXPECT_EQ(truck.DriverCharacter(), &driver);
  EXPECT_FALSE(truck.IsReadyToTap());  // the driver's HUD has nothing
  driver.SetTrackingTasksGroup("Couriers");
  EXPECT_TRUE(truck.IsReadyToTap());  // a courier with no task explains the wait
  // One tap reaches both: the truck raises its click and plays its loading clip, and the driver
  // shows its wait message, as the HUD's journal confirms.
  truck.OnTap();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(journal.back(), "clips.Play:FoodTruck_Loading:0");
  EXPECT_EQ(hud.journal,
            (std::vector<std::string>{
                "Init d1", "ShowRawMessage Next courier in <smallcaps>1m 30s</smallcaps> counting",
                "Show"}));
}

TEST_F(V_CharacterTest, ADriverWhoseHudBringsNothingIsLoggedByPathAndTheTruckStaysWithoutOne) {
  CoreGame::ScopedLogCapture capture("V_EnvFoodTruckDriver");
  // A template that is not there, and a path that is refused.
  for (const char* path : {"Prefabs/Level/Hud/Missing", "../Prefabs/Level/Hud/CharacterHud"}) {
    SCOPED_TRACE(path);
    // Each pass is judged on its own messages, without those of the path before.
    capture.Clear();
    auto& truck = scene.CreateObject("truck").AddComponent<V_EnvFoodTruck>();
    CoreGame::BaseUtils::TryInitialize(truck);
    V_Character& driver = Character("driver");
    auto& seat = driver.GetSceneObject().AddComponent<V_EnvFoodTruckDriver>();
    // The truck and the path must be set before the seat is initialised, because that is when it
    // tries to load the HUD and hand over the driver.
    seat.truck = &truck;
    seat.hudPrefab = path;
    CoreGame::BaseUtils::TryInitialize(seat);
    // The failed load stops the whole hand-over: the character gets no HUD and the truck gets no
    // driver, so it refuses taps.
    EXPECT_EQ(truck.DriverCharacter(), nullptr);
    EXPECT_FALSE(truck.IsReadyToTap());
    EXPECT_EQ(driver.Hud(), nullptr);
    const std::vector<std::string> messages = capture.Messages();
    // Looks only for the path inside a message, so the wording around it may change freely.
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&](const std::string& m) {
      return m.find(path) != std::string::npos;
    })) << ::testing::PrintToString(messages);
  }
}

TEST_F(V_CharacterTest, ACourierWhoseHudBringsNothingIsLoggedByPathAndStaysWithoutOne) {
  CoreGame::ScopedLogCapture capture("V_EnvCourier");
  // A template that is not there, and a path that is refused.
  for (const char* path : {"Prefabs/Level/Hud/Missing", "../Prefabs/Level/Hud/CharacterHud"}) {
    SCOPED_TRACE(path);
    capture.Clear();
    auto& courier = Character<V_Character_Courier>("Courier");
    auto& station = courier.GetSceneObject().AddComponent<V_EnvCourier>();
    // The path has to be set before TryInitialize, which is when the station tries to load it.
    station.hudPrefab = path;
    CoreGame::BaseUtils::TryInitialize(station);
    // With no HUD the set-up goes no further: the courier tracks no group and the station shows no
    // task, instead of leaving a courier that is half ready.
    EXPECT_EQ(courier.Hud(), nullptr);
    EXPECT_EQ(courier.TrackingTasksGroup(), nullptr);
    EXPECT_EQ(station.ShownTask(), nullptr);
    const std::vector<std::string> messages = capture.Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&](const std::string& m) {
      return m.find(path) != std::string::npos;
    })) << ::testing::PrintToString(messages);
  }
}
