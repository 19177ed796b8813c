#pragma once
// CharacterStageFixture: a stage machine over a level with characters.
// - The stage's task (id 1) orders `pizzaCount` pizzas, a recipe of
//   "dough" and "cheese" (ingredients in that order); `wait` (or the
//   stage's name in `waitStages`) makes it a wait task instead.
// - One story season whose first chapter takes quests ("quest_meet").
// - Start(stages) loads the model, puts a level manager on the scene and
//   runs the stages; Character(uid) builds a character as its template
//   does (simulation object, view, a HUD that holds the ready callback of
//   its task until Ready()). AddLunchPool() lets fake orders be drawn.
// - Machines written with Machine() wait in "Idle" until "go", with the
//   object variables "C" and "T" set by Go(), then run "Act", whose
//   "FINISHED" leads to "Done"; from any state the events "a" to "e"
//   lead to Note states of the same names in capitals, and "again" back
//   to "Act". "OnDestroyEvent" sets "IsCompleted".
#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/components/BaseUtils.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_StoryChapter.h"
#include "model/state/BM_StorySeason.h"
#include "model/tasks/BM_Task.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/level/BM_LevelManager.h"
#include "tests/view/cutscenes/support/ActionStageFixture.h"
#include "view/world/environment/V_Character.h"
#include "view/world/ui/IUI_CharacterHUD.h"

namespace CutsceneTest {

// A HUD that keeps the ready callback of the task it was given.
class HeldReadyHud final : public Engine::Component,
                           public IUI_CharacterHUD,
                           public IUI_MessageElement {
 public:
  const Engine::LifeToken& GetLifeToken() const override {
    return Engine::Component::GetLifeToken();
  }
  Engine::SceneObject& SceneNode() override { return GetSceneObject(); }
  void Init(V_Character&) override {}
  void SetTask(const std::shared_ptr<GameModels::Base::Tasks::BM_Task>& task,
               V_Character&,
               ReadyCallback readyCallback) override {
    tasks.push_back(task->TaskInvId());
    ready = std::move(readyCallback);
  }
  bool IsReadyToTap() override { return false; }
  void OnTap() override {}
  bool ShowsOrderBubble() const override { return false; }
  IUI_MessageElement& MessageHUD() override { return *this; }
  void ShowRawMessage(const std::string&, float, UpdateCallback) override {}
  void SetText(const std::string&) override {}
  void Show() override {}
  CoreGame::IWeakEvent<>& HideEvent() override { return hideEvent; }

  // Runs the held callback once; false when none was held.
  bool Ready() {
    if (!ready)
      return false;
    auto callback = std::move(*ready);
    ready.reset();
    callback.TryInvoke();
    return true;
  }

  std::vector<uint32_t> tasks;
  ReadyCallback ready;
  CoreGame::WeakEventArgs0 hideEvent;
};

struct StageCharacter {
  Engine::SceneObject* object = nullptr;
  V_Character* view = nullptr;
  BM_CharacterInteractionObject* ai = nullptr;
  HeldReadyHud* hud = nullptr;

  // The debug names of its goals, current one included, in list order.
  std::vector<std::string> Goals() const {
    std::vector<std::string> names;
    for (const auto& goal : ai->Goals())
      names.push_back(goal->DebugInfo());
    return names;
  }
};

class CharacterStageFixture : public ActionStageFixture {
 protected:
  CharacterStageFixture() {
    configs.AddToken("dough", config_game::TokenGroupID_Ingredient);
    configs.AddToken("cheese", config_game::TokenGroupID_Ingredient);
    configs.AddRecipe(1, "pizza", {"dough", "cheese"});
    auto& season = *configs.narrativeView.add_storiesseasons();
    season.set_textname("season");
    season.add_chapters()->set_textname("chapter_1");
    (*configs.narrativeView.mutable_questsdetails())["quest_meet"].set_textdescription("Meet");
  }

  // The visitors' pool that fake orders draw from: one task ordering
  // "lunch", one pizza.
  void AddLunchPool() {
    config_game::TaskSystemPool_EntryData& pool =
        *configs.flowGrades[0].mutable_taskspool()->add_entries();
    pool.add_grouptypeids("Visitors");
    pool.add_entrytypeids("Regular");
    config_game::TasksEntry& task = *pool.add_tasks();
    task.set_balancevalue(1);
    task.add_subtasks()->mutable_order()->add_ordertypeids("lunch");
    config_game::OrderType& type = configs.orders.emplace_back();
    type.set_ordertypeid("lunch");
    auto* dish = type.add_recipes();
    dish->set_resulttokentypeid("pizza");
    dish->set_counts(1);
  }

  // A stage whose machine runs `actions` in "Act" on "go".
  void Machine(const std::string& stage,
               const std::string& actions,
               const std::string& variables = "") {
    Template(stage, stage);
    Write("Fsm/" + stage + ".json",
          R"({ ")" + stage + R"(": { "variables": {
             "IsCompleted": { "$type": "Fsm.Bool, Fsm" },
             "C": { "$type": "Fsm.Object, Fsm" }, "T": { "$type": "Fsm.Object, Fsm" })" +
              (variables.empty() ? "" : ", " + variables) + R"( },
           "states": [
             { "name": "Prepare", "actions": [ { "$type": "Cutscenes.CS_CompletePrepare, Fsm" } ],
               "transitions": [ { "event": "FINISHED", "to": "Idle" } ] },
             { "name": "Idle", "transitions": [ { "event": "go", "to": "Act" } ] },
             { "name": "Act", "actions": [ )" +
              actions + R"( ],
               "transitions": [ { "event": "FINISHED", "to": "Done" } ] },
             )" +
              NoteState("Done") + ", " + NoteState("A") + ", " + NoteState("B") + ", " +
              NoteState("C") + ", " + NoteState("D") + ", " + NoteState("E") +
              R"(, { "name": "End", "actions": [ { "$type": "Fsm.SetBool, Fsm",
                 "variable": { "var": "IsCompleted" }, "value": { "value": true } } ] } ],
           "globalTransitions": [ { "event": "OnDestroyEvent", "to": "End" },
                                  { "event": "again", "to": "Act" }, { "event": "a", "to": "A" },
                                  { "event": "b", "to": "B" }, { "event": "c", "to": "C" },
                                  { "event": "d", "to": "D" }, { "event": "e", "to": "E" } ] } })");
    AddStage(stage, stage);
  }

  void Start(const std::vector<std::string>& stages) {
    CutsceneFixture::Start();
    level = &rt.Scenes().ActiveScene().CreateObject("level").AddComponent<BM_LevelManager>();
    level->InitOrders();
    uint32_t id = 1;
    for (const std::string& stage : stages) {
      pdata::TaskProgressEntry& task = Task(id++, stage);
      if (wait || waitStages.count(stage) != 0) {
        pdata::SubTaskProgressEntry* sub = task.add_subtasks();
        sub->set_tasktype(pdata::SubTaskTypeWait);
      } else {
        pdata::SubTaskProgressEntry* sub = task.add_subtasks();
        sub->set_tasktype(pdata::SubTaskTypeOrder);
        auto* portion = sub->mutable_order()->add_ordertasks();
        portion->set_resulttokentypeid("pizza");
        portion->set_requiredcount(pizzaCount);
        portion->set_progressvalue(pizzasServed);
      }
    }
    Update();
    manager->Prepare();
    Frame();
  }

  StageCharacter Character(const std::string& uid) {
    StageCharacter c;
    c.object = &rt.Scenes().ActiveScene().CreateObject(uid);
    c.ai = &c.object->AddComponent<BM_CharacterInteractionObject>();
    c.view = &c.object->AddComponent<V_Character>();
    c.view->characterInteraction = c.ai;
    c.hud = &c.object->CreateChild("hud").AddComponent<HeldReadyHud>();
    CoreGame::BaseUtils::TryInitialize(*c.object);
    c.view->Init(uid, c.hud, "Ann", {});
    return c;
  }

  // Sets "C" (and "T") and sends "go".
  void Go(const std::string& stage, Engine::SceneObject* c, Engine::SceneObject* t = nullptr) {
    Engine::Fsm::StateMachine* machine = MachineOf(stage);
    ASSERT_NE(machine, nullptr) << stage
                                << " did not load: " << ::testing::PrintToString(rt.EngineErrors());
    ASSERT_TRUE(static_cast<bool>(machine->Variables().FindObject("C")))
        << stage << " has no document: " << ::testing::PrintToString(rt.EngineErrors());
    machine->Variables().FindObject("C").Set(c);
    machine->Variables().FindObject("T").Set(t);
    machine->SendEvent("go");
  }

  std::shared_ptr<GameModels::Base::Tasks::BM_Task> StageTask(size_t stage = 0) const {
    return manager->StagesCutscenes().at(stage)->GetTaskShared();
  }

  GameModels::BM_StorySeason& Season() { return *Root().Narrative()->Seasons().at(0); }

  // Progress of the stage task's portion, in the next document.
  void Serve(uint32_t count, int task = 0) {
    Running(task).mutable_subtasks(0)->mutable_order()->mutable_ordertasks(0)->set_progressvalue(
        count);
    Update();
  }
  void CompleteTask(int task = 0) {
    Running(task).set_iscompleted(true);
    Update();
  }

  // The Note states the machine of `stage` entered, in order.
  std::vector<std::string> Notes(const std::string& stage) const {
    std::vector<std::string> tags;
    for (const std::string& entry : journal)
      if (entry.rfind(stage + ":", 0) == 0)
        tags.push_back(entry.substr(stage.size() + 1));
    return tags;
  }
  // How often the machine of `stage` entered the Note state `tag`.
  long Count(const std::string& stage, const std::string& tag) const {
    return std::count(journal.begin(), journal.end(), stage + ":" + tag);
  }

  BM_LevelManager* level = nullptr;
  uint32_t pizzaCount = 2;
  uint32_t pizzasServed = 0;
  bool wait = false;
  std::set<std::string> waitStages;
};

}  // namespace CutsceneTest
