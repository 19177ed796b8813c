/*
 * Drives a real character interaction object through its goals and checks which goal is current,
 * what it does with a seat and what it asks of the level. The fixture aims goals at a fake table
 * whose flags decide whether a goal is valid and available. Adding a goal may make it current,
 * while UpdateGoals starts the use of its object and UpdateBehaviour runs the started behaviour to
 * its end. Two journals serve as evidence: the fixture's own records uses, resets and area calls
 * in one sequence, and the level's records the requests made to it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppState_Lobby.h"
#include "core/components/BaseUtils.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/ai/BM_SimpleItem.h"
#include "simulation/ai/IBM_LevelArea.h"
#include "simulation/ai/tasks/BM_AskForOrderTask.h"
#include "simulation/ai/tasks/BM_DummyTask.h"
#include "simulation/motion/V_CharacterVisualController.h"
#include "tests/engine/TestSupport.h"
#include "tests/simulation/support/AiFakes.h"

namespace {

using GameModels::Base::Level::AI::Tasks::BM_AskForOrderTask;
using SimTest::FakeInteraction;

// An area that journals what characters ask of it.
class JournalArea : public Engine::WeakReferenceable, public IBM_LevelArea {
 public:
  explicit JournalArea(std::vector<std::string>& j) : journal(j) {}
  // The body runs before the name and the base classes are destroyed, so the life token is killed
  // while the area is still whole.
  ~JournalArea() override { KillLifeToken(); }
  // The call names its base class because an unqualified GetLifeToken() here would call this
  // override again without end.
  const Engine::LifeToken& GetLifeToken() const override {
    return Engine::WeakReferenceable::GetLifeToken();
  }
  const std::string& AreaName() const override { return name; }
  // One admitted group is enough to show both answers: a character is refused until its group id
  // becomes "Visitors".
  bool IsAvailableForUse(const std::string& group) const override { return group == "Visitors"; }
  bool TryComeIn(IBM_Character&) override {
    journal.push_back("TryComeIn");
    return true;
  }
  void ForceComeIn(IBM_Character&) override { journal.push_back("ForceComeIn"); }
  bool GoOut(IBM_Character&) override {
    journal.push_back("GoOut");
    return true;
  }
  void ClearCharacter(IBM_Character&) override { journal.push_back("ClearCharacter"); }
  // Refers to the test's own vector, so that area calls and seat uses share one journal and their
  // relative order can be checked.
  std::vector<std::string>& journal;
  std::string name = "hall";
};

class LoadedLobby : public Engine::WeakReferenceable, public CoreGame::AppState_Lobby {
 public:
  // Registration is paired with the destructor, so the lobby counts only within the scope of the
  // test that declares it.
  LoadedLobby() { RegisterInstance(*this, GetLifeToken()); }
  ~LoadedLobby() override { UnregisterInstance(*this); }
  bool IsMainPartLoadingComplete() const override { return true; }
  bool isMainPartPostCompleteFired() const override { return true; }
};

// A table with one interaction; goals aim at it so the test controls their
// availability.
class CharacterTest : public ::testing::Test {
 protected:
  CharacterTest() {
    character = &scene.CreateObject("character").AddComponent<BM_CharacterInteractionObject>();
    character->Init("c1");
    auto seat = std::make_unique<FakeInteraction>(journal, "Seat");
    // The raw pointer is taken before the unique_ptr moves into owned; the move leaves the heap
    // object where it is, so the pointer stays good.
    seatInteraction = seat.get();
    seat->object = &table;
    // Goals are valid and available unless a test turns one of these two flags off.
    table.availableForUse = true;
    table.validFor = true;
    table.interaction = seatInteraction;
    // A factory rather than a stored goal, so each request gets a new goal whose task is not yet
    // complete. The "Default" label is how the tests recognise it.
    level.defaultGoal = [] {
      BM_Goal::Tasks tasks;
      tasks.push_back(
          std::make_unique<GameModels::Base::Level::AI::Tasks::BM_DummyTask>("Default"));
      auto goal = std::make_shared<BM_Goal>(eSource::FreeWill, ePriority::None, std::move(tasks),
                                            eRole::None);
      goal->SetDebugInfo("Default");
      return goal;
    };
    level.hasAvailableObject = false;
    owned = std::move(seat);
  }

  // Builds a goal with a single task aimed at the table. The label serves twice: as the task's id
  // it appears in journal lines such as "Use Seat first", and as debug info it identifies the goal
  // in the list.
  std::shared_ptr<BM_Goal> Goal(const std::string& label,
                                ePriority priority,
                                eSource source = eSource::FreeWill,
                                eRole role = eRole::None) {
    BM_Goal::Tasks tasks;
    tasks.push_back(std::make_unique<BM_AskForOrderTask>(label, &table));
    auto goal = std::make_shared<BM_Goal>(source, priority, std::move(tasks), role);
    goal->SetDebugInfo(label);
    return goal;
  }
  // Reads the labels in list order, so comparing the result checks the sorting as well as the
  // content.
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const auto& goal : character->Goals())
      labels.push_back(goal->DebugInfo());
    return labels;
  }

  // The fakes outlive the runtime, whose components still call them.
  std::vector<std::string> journal;
  SimTest::FakeLevelManager level;
  SimTest::FakeInteractionObject table;
  FakeInteraction* seatInteraction = nullptr;
  // Owns the seat that table.interaction and seatInteraction point to. It is declared before the
  // runtime and so destroyed after it.
  std::unique_ptr<FakeInteraction> owned;
  EngineTest::CapturedErrors errors;
  // The runtime receives this clock's address, so the clock has to be declared first.
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  // Bound from the runtime, so it must follow it in the declaration order; the constructor body
  // then creates the character in this scene.
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
  // Belongs to its scene object. Tests that destroy that object do not read this pointer after the
  // step.
  BM_CharacterInteractionObject* character = nullptr;
};

TEST_F(CharacterTest, GoalsOrderByPriorityAndEqualOnesKeepTheirArrival) {
  // With the table unavailable no goal can become current, which leaves the order of the list as
  // the thing under test.
  table.availableForUse = false;
  character->AddGoal(Goal("low", ePriority::Low));
  character->AddGoal(Goal("high1", ePriority::High));
  character->AddGoal(Goal("high2", ePriority::High));
  character->AddGoal(Goal("medium", ePriority::Medium));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"high1", "high2", "medium", "low"}));
  EXPECT_EQ(character->CurrentGoal(), nullptr);  // none was available
  // The owner is set when a goal is added, even if the goal is not chosen.
  EXPECT_EQ(character->Goals()[0]->Owner(), character);
}

// Walks one running Medium goal past three rivals: an equal one, a High one whose table is
// unavailable, and a High one that can run. Only the last displaces it.
TEST_F(CharacterTest, OnlyAStrictlyHigherAvailableGoalPreempts) {
  character->AddGoal(Goal("first", ePriority::Medium));
  ASSERT_EQ(character->CurrentGoal()->DebugInfo(), "first");
  character->UpdateGoals();  // uses the seat
  EXPECT_EQ(journal, (std::vector<std::string>{"Use Seat first"}));
  EXPECT_EQ(character->LastUseTarget(), &table);
  EXPECT_EQ(character->LastUsePointName(), "Seat");
  character->AddGoal(Goal("same", ePriority::Medium));
  EXPECT_EQ(character->CurrentGoal()->DebugInfo(), "first");
  table.availableForUse = false;
  character->AddGoal(Goal("urgent-unavailable", ePriority::High));
  EXPECT_EQ(character->CurrentGoal()->DebugInfo(), "first");
  table.availableForUse = true;
  // The newcomer becomes current although "urgent-unavailable", equally High and by now able to
  // use the table, arrived before it.
  character->AddGoal(Goal("urgent", ePriority::High));
  EXPECT_EQ(character->CurrentGoal()->DebugInfo(), "urgent");
  // The running tree was broken off.
  EXPECT_EQ(journal, (std::vector<std::string>{"Use Seat first", "Reset Seat"}));
}

TEST_F(CharacterTest, WithoutFreeWillOnlyOutsideGoalsAreChosen) {
  character->AddGoal(Goal("own", ePriority::Low));
  character->UpdateGoals();
  ASSERT_NE(seatInteraction->lastBehaviour, nullptr);
  // Equal priority does not preempt, so "own" keeps running until free will is switched off.
  character->AddGoal(Goal("scripted", ePriority::Low, eSource::Outside));
  character->EnableFreeWill(false);  // breaks the free-will goal at once
  // The seat is reset but not used again: "scripted" is already current, yet its use waits for an
  // update.
  EXPECT_EQ(journal, (std::vector<std::string>{"Use Seat own", "Reset Seat"}));
  EXPECT_EQ(character->CurrentGoal()->DebugInfo(), "scripted");
  character->EnableFreeWill(false);  // unchanged: nothing
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(CharacterTest, TheDefaultGoalNeverEntersTheListAndNeedsFreeWill) {
  character->UpdateGoals();
  ASSERT_NE(character->CurrentGoal(), nullptr);
  EXPECT_EQ(character->CurrentGoal()->DebugInfo(), "Default");
  // The default goal is current without being listed, so code that walks Goals() will not meet it.
  EXPECT_TRUE(character->Goals().empty());
  // An available real goal replaces the default one at the next update.
  table.availableForUse = false;
  character->AddGoal(Goal("later", ePriority::Low));
  table.availableForUse = true;
  character->UpdateGoals();
  EXPECT_EQ(character->CurrentGoal()->DebugInfo(), "later");

  auto idle = &scene.CreateObject("idle").AddComponent<BM_CharacterInteractionObject>();
  idle->EnableFreeWill(false);
  idle->UpdateGoals();
  EXPECT_EQ(idle->CurrentGoal(), nullptr);
  // A single "CreateGoal_Default" for both characters shows that the idle one, lacking free will,
  // never asked the level for a default goal.
  EXPECT_EQ(level.journal,
            (std::vector<std::string>{"CreateGoal_Default", "HasAvailableObjectForUse Default"}));
}

TEST_F(CharacterTest, ABrokenBehaviourMakesTheCharacterStayAngry) {
  character->roles = {eRole::Cook};  // staff too
  character->AddGoal(Goal("use", ePriority::Low));
  character->UpdateGoals();
  // The flag makes the fake behaviour break at its next update, which is the UpdateBehaviour call
  // below.
  seatInteraction->lastBehaviour->breakNext = true;
  character->UpdateBehaviour(0.1f);
  EXPECT_EQ(character->CurrentBehaviour(), nullptr);
  // The request carries "c1", the id given to Init, so the level knows which character is angry.
  EXPECT_EQ(level.journal.back(), "CreateGoal_StayAngry c1");

  // A behaviour that completes normally asks for nothing.
  character->UpdateGoals();
  // Counted after UpdateGoals, because choosing a goal may itself call the level; from here on the
  // completion must add no entry.
  const std::size_t calls = level.journal.size();
  ASSERT_NE(character->CurrentBehaviour(), nullptr);
  seatInteraction->lastBehaviour->completeNext = true;
  character->UpdateBehaviour(0.1f);
  EXPECT_EQ(level.journal.size(), calls);
}

TEST_F(CharacterTest, CanAddGoalChecksValidityRoleAndTheActiveTask) {
  character->roles = {eRole::Waiter};
  EXPECT_TRUE(
      character->CanAddGoal(*Goal("serve", ePriority::Low, eSource::FreeWill, eRole::Waiter)));
  EXPECT_FALSE(
      character->CanAddGoal(*Goal("cook", ePriority::Low, eSource::FreeWill, eRole::Cook)));
  // Without tasks there is no active task to check, and the goal is refused.
  BM_Goal empty(eSource::FreeWill, ePriority::Low, {}, eRole::None);
  EXPECT_FALSE(character->CanAddGoal(empty));
  // The table now refuses its users, so the goal is turned down through its active task's target.
  table.validFor = false;
  EXPECT_FALSE(character->CanAddGoal(*Goal("any", ePriority::Low)));
}

TEST_F(CharacterTest, ForcedGoalsTakeOverAndUseTheirObjectForced) {
  character->AddGoal(Goal("high", ePriority::High));
  // A forced Low goal displaces a High one, so priority is not weighed here. The last argument,
  // false, asks for no warp.
  character->ForceAddGoal(Goal("forced", ePriority::Low), true, false);
  EXPECT_EQ(character->CurrentGoal()->DebugInfo(), "forced");
  // The first "forced" is the goal's label, the second marks the forced use. No reset comes before
  // it because "high" was current but had not started using the seat.
  EXPECT_EQ(journal, (std::vector<std::string>{"Use Seat forced forced"}));
  character->RemoveGoals([](const BM_Goal& g) { return g.DebugInfo() == "forced"; });
  // Removing the current goal does not promote "high", which stays listed; no update has run since
  // to choose it.
  EXPECT_EQ(character->CurrentGoal(), nullptr);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"high"}));
}

// Warping to a use point brings the character into the object's area,
// unless the object stands outside; a plain forced use does not.
TEST_F(CharacterTest, AWarpedForcedGoalComesIntoTheObjectsArea) {
  JournalArea area(journal);
  table.area = &area;
  character->ForceAddGoal(Goal("no warp", ePriority::Low), true, false);
  table.isOutside = true;
  character->ForceAddGoal(Goal("outside", ePriority::Low), true, true);
  table.isOutside = false;
  character->ForceAddGoal(Goal("warp", ePriority::Low), true, true);
  // The one "TryComeIn" belongs to the last goal. It falls after the previous use is reset and
  // before the new one starts, so the character is in the area by the time it uses the seat.
  EXPECT_EQ(journal, (std::vector<std::string>{"Use Seat no warp forced", "Reset Seat",
                                               "Use Seat outside forced", "Reset Seat", "TryComeIn",
                                               "Use Seat warp forced"}));
}

// Free will and the area: a character in an area is valid only for objects
// whose area admits its group; at despawn it leaves its area.
TEST_F(CharacterTest, ADespawnedCharacterLeavesItsArea) {
  JournalArea area(journal);
  // Only records the area: the journal at the end holds no entry for coming in.
  character->UpdateCurrentLevelArea(&area);
  EXPECT_EQ(character->CurrentLevelArea(), &area);
  // The character is passed as its own user, so the area's group check is applied to its own group
  // id.
  EXPECT_FALSE(character->IsValidFor(character));  // its group is not "Visitors"
  character->UpdateUserGroupTypeId("Visitors");
  EXPECT_TRUE(character->IsValidFor(character));
  Engine::Destroy(&character->GetSceneObject());
  // The step lets the destruction run through before the journal is read.
  runtime.Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"ClearCharacter"}));
}

TEST_F(CharacterTest, MoreAvailablePrefersFreePlacesThenTheLowerFill) {
  BM_InteractionObject& counter =
      scene.CreateObject("counter").AddComponent<BM_InteractionObject>();
  auto queue = std::make_unique<FakeInteraction>(journal, "Queue");
  auto busy = std::make_unique<FakeInteraction>(journal, "Busy");
  auto quiet = std::make_unique<FakeInteraction>(journal, "Quiet");
  // The queue has the lowest fill of the three but offers only waiting, so a choice by fill alone
  // would wrongly pick it.
  queue->state = {eInteractionState::AvailableForWait, 0.0f};
  busy->state = {eInteractionState::AvailableForUse, 0.5f};
  quiet->state = {eInteractionState::AvailableForUse, 0.25f};
  // The raw pointers are saved before AddInteraction takes ownership, to compare with the search
  // results.
  FakeInteraction* quietPtr = quiet.get();
  FakeInteraction* busyPtr = busy.get();
  counter.AddInteraction(std::move(queue));
  counter.AddInteraction(std::move(busy));
  counter.AddInteraction(std::move(quiet));
  GameModels::Base::Level::AI::Tasks::BM_DummyTask task("Default");
  // Busy and Quiet are free for use and so beat the queue; between them the fill of 0.25 wins over
  // 0.5.
  EXPECT_EQ(counter.TryFindInteraction(task, *character, eInteractionSearchType::MoreAvailable, ""),
            quietPtr);
  // Naming a use point restricts the search to it, so Busy is returned although Quiet is less
  // full.
  EXPECT_EQ(
      counter.TryFindInteraction(task, *character, eInteractionSearchType::MoreAvailable, "Busy"),
      busyPtr);
  // The first added interaction is the queue, so a place that only offers waiting counts as
  // available in this search.
  EXPECT_EQ(
      counter.TryFindInteraction(task, *character, eInteractionSearchType::FirstAvailable, ""),
      counter.Interactions()[0].get());
  EXPECT_TRUE(counter.AvailableForUse("Default", *character, "Quiet"));
  // An unknown use point name reads as unavailable and raises no error.
  EXPECT_FALSE(counter.AvailableForUse("Default", *character, "Nowhere"));
}

TEST_F(CharacterTest, ADestroyedCharacterLeavesTheLevelAndBreaksItsBehaviourOff) {
  character->AddGoal(Goal("use", ePriority::Low));
  character->UpdateGoals();
  ASSERT_NE(character->CurrentBehaviour(), nullptr);
  // Drops the entries made while the goal was chosen, leaving only those of the destruction.
  level.journal.clear();
  Engine::Destroy(&character->GetSceneObject());
  runtime.Step(0.1f);
  // The behaviour is broken off here too, but unlike a break during UpdateBehaviour it brings no
  // "CreateGoal_StayAngry" request.
  EXPECT_EQ(level.journal, (std::vector<std::string>{"UnregistryInteractionObject "}));
  EXPECT_EQ(journal, (std::vector<std::string>{"Use Seat use", "Reset Seat"}));
}

TEST_F(CharacterTest, ASpawnedCharacterTakesTheItemsOfItsPickedLooks) {
  LoadedLobby lobby;  // the main part is loaded: the visitor spawns once prepared
  Engine::SceneObject& object = scene.CreateObject("visitor");
  auto& visual = object.AddComponent<V_CharacterVisualController>();
  // A single variant leaves the pick no choice, so the box is certain to be among the visitor's
  // items.
  visual.visualVariantsData.push_back({});
  visual.visualVariantsData.back().Items.push_back({"Simple", "box"});
  auto& visitor = object.AddComponent<BM_CharacterInteractionObject>();
  visitor.Init("c2");
  // A separate object with the same two strings: the inventory must match items by value, not by
  // address.
  const BM_SimpleItem box("Simple", "box");
  // Init alone hands out no items; they arrive with the initialization below.
  EXPECT_FALSE(visitor.HasInInventory(box, 1));
  CoreGame::BaseUtils::TryInitialize(object);  // prepared, then the spawn's reset
  EXPECT_TRUE(visitor.HasInInventory(box, 1));
}

}  // namespace
