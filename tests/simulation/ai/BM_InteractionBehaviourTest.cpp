// The walk of an action tree: branches by result, the end of the walk and
// what it frees, breaking off, unknown trees and kinds, the actions' shared
// messages and the queue action.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/BM_InteractionBehaviour.h"
#include "simulation/ai/SD_ActionTreesData.h"
#include "simulation/ai/actions/BM_InteractionAction.h"
#include "simulation/ai/tasks/BM_DummyTask.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/simulation/support/AiFakes.h"
#include "tests/simulation/support/StaticDataContent.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using GameModels::Base::Level::AI::Behaviours::StaticData::SD_ActionTreesData;
using GameModels::Base::Level::AI::Tasks::BM_DummyTask;
using ::testing::ElementsAre;

// The members get their leading comma only when there are some, since a trailing comma would make
// the record invalid JSON. With "" the result holds the "$type" alone; with a duration it is the
// "$type", a comma and that member.
std::string Kind(const std::string& name, const std::string& members) {
  return R"({ "$type": "GameModels.Base.Level.AI.Interactions.Actions.StaticData.)" + name +
         R"(, Simulation")" + (members.empty() ? "" : ", " + members) + " }";
}

// Both arguments are spliced in as raw JSON, so a branch is simply the text of another Node call
// and a tree nests to any depth. A branch left out becomes null, and a walk that follows null ends
// there.
std::string Node(const std::string& action,
                 const std::string& onSuccess = "null",
                 const std::string& onFailure = "null") {
  return R"({ "ActionInfo": )" + action + R"(, "SuccessfulResultNextAction": )" + onSuccess +
         R"(, "FailedResultNextAction": )" + onFailure + " }";
}

// Captured messages hold their text inside this wrapper, so an expected line has to be wrapped the
// same way to compare equal.
std::string Logged(const std::string& text) {
  return "{msg=" + text + "}";
}

// It has no duration: in these tests the action runs on until the walk is reset or broken off,
// which makes it the way to keep a place taken.
const std::string kStay = Kind("SD_SimpleAction", "");

class InteractionBehaviourTest : public ::testing::Test {
 protected:
  // The order matters: the trees are written before CreateInstance loads them, and the behaviours
  // are installed before a test calls Use. The random source is set process-wide to a member of
  // this fixture, so the destructor has to take it back.
  InteractionBehaviourTest() {
    content.Write(
        "Configs/ActionTreesData",
        "{" +
            // 0.3 s that completes the task, then 0.1 s, then the end.
            std::string(R"("Sit": )") +
            Node(
                Kind(
                    "SD_SimpleAction",
                    R"("Duration": 0.3, "CompleteTask": true, "CompleteTaskResult": "Successful")"),
                Node(Kind("SD_SimpleAction", R"("Duration": 0.1)"))) +
            // No navigation agent: the queue action fails at once.
            R"(, "WaitInQueue": )" +
            Node(Kind("SD_WaitInUsersQueueAction", ""), "null", Node(kStay)) + R"(, "Stay": )" +
            Node(kStay) + R"(, "Remove": )" + Node(Kind("SD_RemoveProductAction", "")) +
            R"(, "ThenRemove": )" +
            Node(Kind("SD_SimpleAction", R"("Duration": 0.1)"),
                 Node(Kind("SD_RemoveProductAction", ""))) +
            R"(, "Talk": )" +
            Node(Kind("SD_SimpleAction",
                      R"("Duration": 0.1, "PriorityPosition": true,
                         "EnterMessage": { "Chance": 1, "MessageWeights": { "hi": 1 },
                                           "ResponseMessage": { "Chance": 1, "MessageWeights": { "yo": 2 } } },
                         "ExitMessage": { "Chance": 0.5, "MessageWeights": { "bye": 1 } })")) +
            R"(, "Chat": )" +
            Node(Kind(
                "SD_SimpleAction",
                R"("StayMessage": { "$type": "GameModels.Base.Level.AI.Interactions.Actions.StaticData.SD_ActionMessageRepeated, Simulation",
                                          "Chance": 1, "MessageWeights": { "hm": 1 }, "DelayMin": 3, "DelayMax": 1 })")) +
            "}");
    SD_ActionTreesData::CreateInstance();
    BM_InteractionBehaviour::Install();
    Engine::Random::SetSource(&random);
    table.objectTypeId = "Table";
    table.instanceId = 100;
    // The ids 1 to 3 stay clear of the table's 100, because an interaction whose object has the
    // same id as the user treats that user as the object itself.
    for (int i = 0; i < 3; ++i) {
      auto user = std::make_unique<SimTest::FakeCharacter>();
      user->instanceId = i + 1;
      user->objectTypeId = "Customer";
      users.push_back(std::move(user));
    }
    // The parts are the task id, the tree, the tree for a forced use and the admitted user types.
    // Use() replaces the second part; the third may stay empty because the tests here never force
    // a use.
    seat->behavioursInfo = {{"Sit", "Sit", "", {"Customer"}}};
  }
  // The body runs before the members are destroyed, so the random source is unhooked while it
  // still exists and the next test doesn't start with a dangling one.
  ~InteractionBehaviourTest() override {
    Engine::Random::SetSource(nullptr);
    BM_Interaction::SetBehaviourMaker(nullptr);
  }

  // Init runs again on each call so that the new tree id counts, yet earlier users keep their
  // places: a second call while the first user sits puts the new user in the queue. The result is
  // null when the walk can't start. A queued user runs the tree in usersQueueTreeId, not the one
  // passed here.
  std::unique_ptr<IBM_Behaviour> Use(std::size_t user, const std::string& tree) {
    seat->behavioursInfo[0].ActionTreeId = tree;
    seat->Init(table);
    return seat->Use(*users[user], sit, false);
  }
  SimTest::FakeCharacter& User(std::size_t i) { return *users[i]; }
  // Valid only while the walk has a current action: after its end CurrentAction() is null and this
  // would dereference it.
  static BM_InteractionAction& Action(IBM_Behaviour& behaviour) {
    return static_cast<BM_InteractionAction&>(
        *static_cast<BM_InteractionBehaviour&>(behaviour).CurrentAction());
  }

  // The order of the members counts: the runtime is built from the root of the content, so the
  // content must come first and outlive it.
  SimulationTest::StaticDataContent content;
  CoreGameTest::CoreTestRuntime runtime{content.Root()};
  TestSupport::ScriptedRandom random;
  SimTest::FakeInteractionObject table;
  std::vector<std::unique_ptr<SimTest::FakeCharacter>> users;
  // Held by pointer so that a test can destroy the interaction while a walk on it is still going.
  std::unique_ptr<BM_Interaction> seat = std::make_unique<BM_Interaction>();
  BM_DummyTask sit{"Sit"};
};

TEST_F(InteractionBehaviourTest, WalksTheSuccessBranchThenEndsAndFreesThePlace) {
  auto behaviour = Use(0, "Sit");
  ASSERT_NE(behaviour, nullptr);
  EXPECT_EQ(seat->UsersCount(), 1u);
  EXPECT_EQ(behaviour->CurrentActionInfo(), "BM_SimpleAction \nObjTypeID: Table");
  // No Update has run yet: the root action completes the task as it starts, not after its 0.3 s.
  EXPECT_TRUE(sit.IsComplete());
  EXPECT_EQ(sit.CompletedResult(), eResult::Successful);
  auto& walk = static_cast<BM_InteractionBehaviour&>(*behaviour);
  const auto* root = walk.CurrentBranch();

  // 0.3 s at 0.2 a frame: progress 0, 0.2, then 0.4 finishes, and the next
  // node starts in that frame.
  behaviour->Update(0.2f);
  behaviour->Update(0.2f);
  EXPECT_EQ(walk.CurrentBranch(), root);
  behaviour->Update(0.2f);
  EXPECT_EQ(walk.CurrentBranch(), root->SuccessfulResultNextAction.Get());
  // The second node also counts nothing in its first frame: progress 0 is below 0.1, so the walk
  // goes on. The next frame brings it to 0.2, and as both its branches are null the walk ends.
  behaviour->Update(0.2f);
  EXPECT_FALSE(behaviour->IsCompleted());
  behaviour->Update(0.2f);
  EXPECT_TRUE(behaviour->IsCompleted());
  EXPECT_FALSE(behaviour->IsBreaked());
  // The action is dropped with the walk, but the interaction still exists, so the info text prints
  // "Null" for the action and goes on naming the table.
  EXPECT_EQ(walk.CurrentAction(), nullptr);
  EXPECT_EQ(behaviour->CurrentActionInfo(), "Null \nObjTypeID: Table");
  EXPECT_EQ(seat->UsersCount(), 0u);
  behaviour->Update(0.2f);  // a completed walk stays so
  EXPECT_TRUE(behaviour->IsCompleted());
}

TEST_F(InteractionBehaviourTest, AFailedActionFollowsTheFailureBranch) {
  auto behaviour = Use(0, "WaitInQueue");
  ASSERT_NE(behaviour, nullptr);
  // The action has already failed inside Use, but the walk is still on its node. Moving to the
  // failure branch takes an Update.
  EXPECT_EQ(Action(*behaviour).State(), eProcessState::Completed);
  EXPECT_EQ(Action(*behaviour).Result(), eResult::Failed);
  behaviour->Update(0.1f);
  EXPECT_EQ(Action(*behaviour).State(), eProcessState::InProgress);
  EXPECT_EQ(behaviour->CurrentActionInfo(), "BM_SimpleAction \nObjTypeID: Table");
  EXPECT_FALSE(behaviour->IsCompleted());
}

TEST_F(InteractionBehaviourTest, AGoneOrDisabledInteractionBreaksTheWalkOff) {
  auto disabled = Use(0, "Stay");
  // Disabling alone doesn't stop the walk. It notices at its next Update, breaks off and gives the
  // place back.
  seat->SetEnabled(false);
  disabled->Update(0.1f);
  EXPECT_TRUE(disabled->IsCompleted());
  EXPECT_TRUE(disabled->IsBreaked());
  EXPECT_EQ(seat->UsersCount(), 0u);
  // The record's flag at start, then the break's two clears.
  EXPECT_THAT(User(0).journal, ElementsAre("SetPriorityPosition false", "SetPriorityPosition false",
                                           "SetPriorityPosition false"));

  seat->SetEnabled(true);
  auto gone = Use(1, "Stay");
  ASSERT_NE(gone, nullptr);
  // The walk outlives its interaction here. It must detect the loss itself at the next Update, and
  // its info text then has no object left to name.
  seat.reset();
  gone->Update(0.1f);
  EXPECT_TRUE(gone->IsCompleted());
  EXPECT_TRUE(gone->IsBreaked());
  EXPECT_EQ(gone->CurrentActionInfo(), "Null \nObjTypeID: None");
}

TEST_F(InteractionBehaviourTest, ResetReleasesThePlaceAndTheQueuePlace) {
  // The queue gets the plain tree, so the second user can wait without a navigation agent; with
  // the default queue tree the wait would fail at once.
  seat->usersQueueTreeId = "Stay";
  auto seated = Use(0, "Stay");
  auto queued = Use(1, "Stay");
  ASSERT_NE(queued, nullptr);
  EXPECT_EQ(seat->QueueCount(), 1u);
  // A reset completes the walk without marking it as broken off, unlike the loss of the
  // interaction. The same call frees either kind of place, depending on where the user was
  // admitted.
  queued->Reset();
  EXPECT_TRUE(queued->IsCompleted());
  EXPECT_FALSE(queued->IsBreaked());
  EXPECT_EQ(seat->QueueCount(), 0u);
  seated->Reset();
  EXPECT_EQ(seat->UsersCount(), 0u);
}

// Two ways to fail at the start: the tree id is unknown, or the tree exists but its root record
// has no action registered for its kind. Both give null and exactly one log line, and the user is
// not counted.
TEST_F(InteractionBehaviourTest, ATreeThatCannotStartIsLoggedAndTakesNoPlace) {
  struct Case {
    const char* tree;
    const char* error;
  } cases[] = {
      {"Missing", "Static data for tree: 'Missing' isn't found! "},
      {"Remove", "Interaction Action type didn't register for 'SD_RemoveProductAction'!"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that the second case doesn't see the message of the first.
    CoreGame::ScopedLogCapture capture;
    EXPECT_EQ(Use(0, c.tree), nullptr) << c.tree;
    EXPECT_EQ(seat->UsersCount(), 0u) << c.tree;
    EXPECT_THAT(capture.Messages(), ElementsAre(Logged(c.error)));
  }
}

TEST_F(InteractionBehaviourTest, AKindWithoutActionLaterInTheWalkEndsIt) {
  CoreGame::ScopedLogCapture capture;
  auto behaviour = Use(0, "ThenRemove");
  // The first frame counts 0 and the second reaches 0.1, so the next node is due. No action can be
  // made for it, and the walk completes and frees the place instead of hanging on an empty node.
  behaviour->Update(0.1f);
  behaviour->Update(0.1f);
  EXPECT_TRUE(behaviour->IsCompleted());
  EXPECT_EQ(seat->UsersCount(), 0u);
  EXPECT_THAT(
      capture.Messages(),
      ElementsAre(Logged("Interaction Action type didn't register for 'SD_RemoveProductAction'!")));
}

TEST_F(InteractionBehaviourTest, EnterMessagesGetTheirResponseFromTheObjectAndExitOnlyOnSuccess) {
  // Chance, then weight, for the character's message and the object's answer.
  for (double draw : {1.0, 0.5, 1.0, 1.5})
    random.PushFloat(draw);
  auto behaviour = Use(0, "Talk");
  EXPECT_THAT(User(0).journal, ElementsAre("SendAIMessage hi", "SetPriorityPosition true"));
  EXPECT_THAT(table.journal, ElementsAre("SendAIMessage yo"));
  EXPECT_TRUE(random.Exhausted());

  random.PushFloat(0.6);  // above the exit's chance of 0.5: nothing said
  behaviour->Update(0.1f);
  behaviour->Update(0.1f);
  EXPECT_TRUE(behaviour->IsCompleted());
  EXPECT_TRUE(random.Exhausted());
  // The finish clears the flag, and the end of the walk breaks the action.
  EXPECT_THAT(User(0).journal, ElementsAre("SendAIMessage hi", "SetPriorityPosition true",
                                           "SetPriorityPosition false", "SetPriorityPosition false",
                                           "SetPriorityPosition false"));
}

TEST_F(InteractionBehaviourTest, OutsideTasksStaySilentAndABreakSaysNoGoodbye) {
  // The source must be set before Use, as the enter message is decided there. It silences the
  // messages, but the priority flag is still set and cleared.
  sit.SetSource(eSource::Outside);
  auto behaviour = Use(0, "Talk");  // the strict random source takes no draw
  behaviour->Reset();
  EXPECT_THAT(User(0).journal, ElementsAre("SetPriorityPosition true", "SetPriorityPosition false",
                                           "SetPriorityPosition false"));
  EXPECT_TRUE(table.journal.empty());
}

TEST_F(InteractionBehaviourTest, AStayMessageWithoutRepeatIsSaidOnceAfterItsLongerDelay) {
  random.PushFloat(3.0);  // DelayMin 3 over DelayMax 1: the delay is 3
  auto behaviour = Use(0, "Chat");
  EXPECT_FLOAT_EQ(Action(*behaviour).StayMessageDelay(), 3.0f);
  // The lone entry so far is the priority flag. The next draws are pushed after these two frames,
  // so a message said too early would find none.
  behaviour->Update(1.0f);
  behaviour->Update(1.0f);
  EXPECT_EQ(User(0).journal.size(), 1u);
  // Chance and weight: 0.0 passes the chance of 1, and 0.5 falls within the weight 1 of "hm". Five
  // more frames follow with no draw left, so a repeat would show.
  random.PushFloat(0.0);
  random.PushFloat(0.5);
  behaviour->Update(1.0f);
  for (int i = 0; i < 5; ++i)
    behaviour->Update(1.0f);
  EXPECT_THAT(User(0).journal, ElementsAre("SetPriorityPosition false", "SendAIMessage hm"));
  EXPECT_TRUE(random.Exhausted());
}

// Replaces the trees of the base fixture and loads them again, this time with navigation agents.
// The queue tree has no failure branch here, so a failed wait ends the walk instead of passing on
// to another action.
class WaitInQueueTest : public InteractionBehaviourTest {
 protected:
  WaitInQueueTest() {
    content.Write("Configs/ActionTreesData", R"({ "Stay": )" + Node(kStay) +
                                                 R"(, "WaitInQueue": )" +
                                                 Node(Kind("SD_WaitInUsersQueueAction", "")) + "}");
    SD_ActionTreesData::CreateInstance();
    for (auto& user : users)
      user->navAgent = &agent;
  }
  // Declared before the agent, which keeps a reference to it. All users share the one agent, so
  // their moves land in a single list.
  std::vector<std::string> moves;
  SimTest::FakeNavigationAgent agent{moves};
};

TEST_F(WaitInQueueTest, TheHeadWaitsForAFreePlaceAndANewcomerMayTakeItFirst) {
  seat->queueLimit = 2;
  auto seated = Use(0, "Stay");
  auto head = Use(1, "Stay");
  ASSERT_NE(head, nullptr);
  EXPECT_THAT(moves, ElementsAre("EnableRunSpeed false"));
  for (int i = 0; i < 3; ++i)
    head->Update(0.5f);
  EXPECT_FALSE(head->IsCompleted());  // the head of the queue, but the seat is taken

  seated->Reset();
  // The wait succeeds one Update after the place is free, and the user leaves the queue and stops.
  // That doesn't seat anyone: the user has to call Use again, and the place stays open until then.
  head->Update(0.5f);
  EXPECT_TRUE(head->IsCompleted());
  EXPECT_EQ(seat->QueueCount(), 0u);
  EXPECT_EQ(moves.back(), "Stop");

  // The freed place goes to whoever asks first; the old head queues again.
  auto newcomer = seat->Use(User(2), sit, false);
  EXPECT_EQ(seat->UsersCount(), 1u);
  auto again = seat->Use(User(1), sit, false);
  EXPECT_EQ(seat->QueueCount(), 1u);
}

TEST_F(WaitInQueueTest, PathErrorsAreAnnouncedThreeTimesThenTheWaitFails) {
  auto seated = Use(0, "Stay");
  auto head = Use(1, "Stay");
  agent.pathfindingState = ePathfindingState::Error;
  // The bound of 40 frames is 10 s and keeps a wait that never fails from looping forever. The
  // seat stays taken throughout, so the walk can complete only through the failure.
  for (int i = 0; i < 40 && !head->IsCompleted(); ++i)
    head->Update(0.25f);
  EXPECT_TRUE(head->IsCompleted());
  const auto& said = User(1).journal;
  EXPECT_EQ(std::count(said.begin(), said.end(), "SendAISystemMessage 0"), 3);
  EXPECT_EQ(seat->QueueCount(), 0u);
}

TEST_F(WaitInQueueTest, OneFrameWithoutErrorClearsTheRetries) {
  auto seated = Use(0, "Stay");
  auto head = Use(1, "Stay");
  const auto& said = User(1).journal;
  // Counts afresh on each call, through a reference to the live journal.
  auto blocked = [&] { return std::count(said.begin(), said.end(), "SendAISystemMessage 0"); };
  agent.pathfindingState = ePathfindingState::Error;
  // Stops right after the third announcement, before the wait gives up, as the test needs a walk
  // that is still going.
  for (int i = 0; i < 80 && blocked() < 3; ++i)
    head->Update(0.25f);
  agent.pathfindingState = ePathfindingState::None;
  head->Update(0.25f);
  head->Update(0.25f);
  agent.pathfindingState = ePathfindingState::Error;
  // Three more announcements fit in only if the count started again: three in a row are the limit,
  // so without the clearing the wait would have failed before reaching six.
  for (int i = 0; i < 80 && blocked() < 6; ++i)
    head->Update(0.25f);
  EXPECT_EQ(blocked(), 6);
  EXPECT_FALSE(head->IsCompleted());
}

}  // namespace
