// The characters-cutscene action: its entry checks on a running stage (an
// unset ready event and a stage without a characters cutscene are each an
// assertion failure that leaves the action unfinished, logged with the
// state), and its cast arriving from the level's spawner, in time or after
// the machine has ended.
#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_characters.pb.h"
#include "client_view_data/view_data_narrative.pb.h"

#include "core/logging/CapturingAppender.h"
#include "engine/scene/ComponentRegistry.h"
#include "model/tasks/IUserNamesRandomizer.h"
#include "simulation/SimulationComponents.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/level/BM_CharacterSpawner.h"
#include "simulation/level/BM_LevelArea.h"
#include "tests/view/cutscenes/support/CharacterStageFixture.h"
#include "view/world/WorldViewComponents.h"

namespace CutsceneTest {
namespace {

class CS_StoryCastActionsTest : public ActionStageFixture {};

TEST_F(CS_StoryCastActionsTest, AnUnsetEventOrAMissingCastFailsTheEntry) {
  struct Case {
    const char* stage;
    const char* event;
  };
  const std::vector<Case> cases{{"cast_no_event", ""}, {"cast_no_data", "ready"}};
  std::vector<std::string> stages;
  for (const Case& c : cases) {
    Stage(
        c.stage, "",
        std::string(
            R"({ "name": "Cast", "actions": [ { "$type": "Cutscenes.CS_InitCharactersCutscene, Fsm",
              "charactersReadyEvent": ")") +
            c.event + R"(" } ],
              "transitions": [ { "event": "FINISHED", "to": "Done" },
                               { "event": "ready", "to": "Done" } ] }, )" +
            NoteState("Done"));
    stages.push_back(c.stage);
  }
  CoreGame::ScopedLogCapture capture("CS_Manager");
  Run(stages);
  const auto messages = capture.Messages();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(StateOf(c.stage), "Cast");
    EXPECT_FALSE(Noted(c.stage, "Done"));
    EXPECT_FALSE(Machine(c.stage).CurrentState()->ActionAt(0).IsFinished());
  }
  bool logged = false;
  for (const std::string& m : messages)
    logged = logged || m.find("Assertion failure") != std::string::npos;
  EXPECT_TRUE(logged);
}

// The cast over the level's real spawner: its members come from character
// templates, the story group hands them over under the cutscene's lock, and
// a lock taken first ("holder") keeps one of them on its way.
class CS_StoryCastArrivalTest : public CharacterStageFixture {
 protected:
  // A level area that admits every user group.
  class OpenArea final : public BM_LevelArea {
   public:
    ~OpenArea() override { KillLifeToken(); }
    bool IsAvailableForUse(const std::string&) const override { return true; }
  };
  class OneName final : public GameModels::Base::Tasks::IUserNamesRandomizer {
   public:
    std::string GetRandomName(const std::string&) override { return "name"; }
  };

  CS_StoryCastArrivalTest() {
    CoreGame::RegisterSimulationComponents();
    CoreGame::RegisterWorldViewComponents();
    Engine::ComponentRegistry::Register<HeldReadyHud>("Test.CastHud");
    Write("Prefabs/Characters/CastMember.json", R"({ "name": "CastMember", "components": [
        { "type": "BM_CharacterInteractionObject" },
        { "type": "V_Character",
          "fields": { "characterInteraction": "#:BM_CharacterInteractionObject" } } ] })");
    Write("Prefabs/UI/CastHud.json",
          R"({ "name": "CastHud", "components": [ { "type": "Test.CastHud" } ] })");
    specific.set_charactercooktypeid("Cook");
    specific.set_characterwaitertypeid("Waiter");
    for (const char* id : {"Cook", "Waiter", "Nina", "Mia"}) {
      personalized[id].set_name(id);
      personalized[id].set_prefabname("Prefabs/Characters/CastMember");
    }
    for (const char* id : {"Nina", "Mia"})
      specific.add_storycharacterstypeids(id);
  }

  // A stage whose "Act" state puts `cast` on stage under the lock "story_cast".
  void CastStage(const std::string& stage,
                 const std::vector<client_view_data::ViewData_Cutscene_CharacterData>& cast) {
    Machine(stage, R"({ "$type": "Cutscenes.CS_InitCharactersCutscene, Fsm",
        "charactersReadyEvent": "a", "interactionCharacter": { "var": "I" },
        "allCharacters": { "var": "All" } })",
            R"("I": { "$type": "Fsm.Object, Fsm" },
               "All": { "$type": "Fsm.Array, Fsm", "element": "Object" })");
    auto& data = *(*configs.narrativeView.mutable_narrativestages())[stage].mutable_cutscenedata();
    data.set_storyid("story_cast");
    for (const auto& member : cast)
      *data.mutable_characterscutscene()->add_characters() = member;
  }
  static client_view_data::ViewData_Cutscene_CharacterData Member(const std::string& id) {
    client_view_data::ViewData_Cutscene_CharacterData member;
    member.set_characterid(id);
    return member;
  }

  // Runs the stage and builds the spawner, which spawns nobody by itself.
  BM_CharacterSpawner& StartWithSpawner(const std::string& stage) {
    Start({stage});
    Engine::SceneObject& area = rt.Scenes().ActiveScene().CreateObject("area");
    level->RegisterLevelArea(area.AddComponent<OpenArea>());
    level->goAwayPoints.items.emplace_back(&rt.Scenes().ActiveScene().CreateObject("exit"));
    level->spawnCharactersCooldown = 1e9f;
    level->SetUserNamesRandomizer(std::make_unique<OneName>());
    BM_LevelManager::CharactersViewData data;
    data.Generated = &generated;
    data.Specific = &specific;
    data.FindPersonalized = [this](const std::string& id) {
      auto at = personalized.find(id);
      return at != personalized.end() ? &at->second : nullptr;
    };
    data.GlobalHudPrefabName = "Prefabs/UI/CastHud";
    level->InitCharacters(data);
    return *level->CharacterSpawner();
  }

  static BM_CharacterSpawnData& Data(BM_CharacterSpawner& spawner, const std::string& id) {
    for (const auto& data : spawner.StorySpawnGroup().AllSpawnDatas())
      if (data->InstanceUid() == id)
        return *data;
    throw std::out_of_range(id);
  }
  static BM_CharacterInteractionObject* Ai(IV_Character* character) {
    return character != nullptr
               ? dynamic_cast<BM_CharacterInteractionObject*>(character->CharacterInteraction())
               : nullptr;
  }
  static bool HasGoal(BM_CharacterInteractionObject& ai, const std::string& name) {
    return std::any_of(ai.Goals().begin(), ai.Goals().end(),
                       [&](const auto& goal) { return goal->DebugInfo() == name; });
  }

  client_view_data::ViewData_GeneratedCharacters generated;
  client_view_data::ViewData_SpecificCharactersData specific;
  std::map<std::string, client_view_data::ViewData_CharacterPersonalized> personalized;
  CoreGame::WeakCallbacksStorage locks;
};

// Both members arrive at once, so the action finishes; the ready event
// waits for the seated one's Sit goal.
TEST_F(CS_StoryCastArrivalTest, TwoMembersFinishOnArrivalAndAreReadyOnlyOnceTheSitGoalEnds) {
  client_view_data::ViewData_Cutscene_CharacterData seated = Member("Nina");
  seated.mutable_vipplaceinteraction();  // a seat: she gets a Sit goal
  client_view_data::ViewData_Cutscene_CharacterData talker = Member("Mia");
  talker.set_isusedforinteraction(true);
  CastStage("cast", {seated, talker});
  BM_CharacterSpawner& spawner = StartWithSpawner("cast");
  Go("cast", nullptr);
  IV_Character* nina = spawner.TryFindSpawnedCharacter("Nina");
  IV_Character* mia = spawner.TryFindSpawnedCharacter("Mia");
  ASSERT_NE(Ai(nina), nullptr);
  ASSERT_NE(Ai(mia), nullptr);
  EXPECT_EQ(StateOf("cast"), "Done");
  EXPECT_FALSE(Noted("cast", "A"));
  EXPECT_EQ(ObjectVar("cast", "I"), &mia->SceneNode());
  const auto* all = ActionStageFixture::Machine("cast").Variables().FindArray("All").Get();
  ASSERT_EQ(all->size(), 2u);
  EXPECT_EQ(std::get<Engine::Fsm::ObjectRef>((*all)[0]).Get(), &nina->SceneNode());
  EXPECT_EQ(std::get<Engine::Fsm::ObjectRef>((*all)[1]).Get(), &mia->SceneNode());
  EXPECT_FALSE(HasGoal(*Ai(mia), "Sit"));

  std::shared_ptr<BM_Goal> sit;
  for (const auto& goal : Ai(nina)->Goals())
    if (goal->DebugInfo() == "Sit")
      sit = goal;
  ASSERT_NE(sit, nullptr);
  sit->Complete(eResult::Successful);
  EXPECT_EQ(Count("cast", "A"), 1);
}

// The machine ends while "holder" still keeps Mia: the dispose sends the
// arrived member away and skips Mia; when the spawner hands her over later,
// the story's lock lets her go at once, with her free will back.
TEST_F(CS_StoryCastArrivalTest, AMemberStillOnItsWayWhenTheMachineEndsIsReleasedWhenSheComes) {
  client_view_data::ViewData_Cutscene_CharacterData arrived = Member("Nina");
  arrived.set_goaway(true);
  client_view_data::ViewData_Cutscene_CharacterData late = Member("Mia");
  late.set_goaway(true);
  CastStage("cast", {arrived, late});
  BM_CharacterSpawner& spawner = StartWithSpawner("cast");
  IV_Character* held = nullptr;
  ASSERT_TRUE(spawner.LockControlOverCharacter(
      "holder", "Mia", locks.CreateDelegate<IV_Character*>([&](IV_Character* c) { held = c; })));
  ASSERT_NE(Ai(held), nullptr);
  Go("cast", nullptr);
  EXPECT_EQ(StateOf("cast"), "Act") << "Mia has not come";
  IV_Character* nina = spawner.TryFindSpawnedCharacter("Nina");
  ASSERT_NE(Ai(nina), nullptr);
  EXPECT_EQ(Data(spawner, "Nina").ControlLockedByUid(), "story_cast");
  IV_Character* next = nullptr;
  ASSERT_TRUE(spawner.LockControlOverCharacter(
      "after", "Mia", locks.CreateDelegate<IV_Character*>([&](IV_Character* c) { next = c; })));

  CoreGame::ScopedLogCapture capture;
  RemoveTask(0);
  Update();
  Frame(2);
  ASSERT_TRUE(Items().empty());
  for (const CoreGame::CapturedLogEvent& e : capture.Events())
    EXPECT_NE(e.level, CoreGame::Level::ERROR) << e.message;
  EXPECT_TRUE(HasGoal(*Ai(nina), "GoAway"));
  EXPECT_FALSE(Data(spawner, "Nina").IsControlLocked());
  EXPECT_TRUE(Ai(nina)->FreeWillEnabled());
  EXPECT_EQ(Data(spawner, "Mia").ControlLockedByUid(), "holder");
  EXPECT_FALSE(Ai(held)->FreeWillEnabled());

  ASSERT_TRUE(spawner.ReleaseControlOverCharacter("holder", held));
  EXPECT_EQ(next, held) << "the story's lock kept her";
  EXPECT_EQ(Data(spawner, "Mia").ControlLockedByUid(), "after");
  EXPECT_TRUE(Ai(held)->FreeWillEnabled());
}

}  // namespace
}  // namespace CutsceneTest
