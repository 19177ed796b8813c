/*
 * Tests the character spawner as a whole, with its staff, customer, story and event groups working
 * together on a fake level. The fixture builds the three fixed groups and hands them to the
 * spawner, while event groups are added by the tests that need them. Random draws are scripted and
 * must be queued before the call that uses them, in the order it uses them. Spawned characters
 * write their calls to a shared journal, which the tests take and compare; taking it also empties
 * it, so an exact comparison covers only what happened since the last take.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/GameTagsManager.h"
#include "core/components/TaggedDummyBehaviour.h"
#include "core/logging/CapturingAppender.h"
#include "engine/scene/Transform.h"
#include "simulation/level/BM_CharacterSpawnData_Generated.h"
#include "simulation/level/BM_CharacterSpawnData_Story.h"
#include "simulation/level/BM_CharacterSpawnData_Stuff.h"
#include "simulation/level/BM_CharacterSpawnGroup_Event.h"
#include "simulation/level/BM_CharacterSpawnGroup_Generating.h"
#include "simulation/level/BM_CharacterSpawnGroup_Unique.h"
#include "simulation/level/BM_CharacterSpawner.h"
#include "tests/simulation/support/SpawnFixture.h"

namespace {

using SimTest::SpawnFixture;
using Strings = std::vector<std::string>;

// The spawner is declared here and not in the base, so it is destroyed before the base's level,
// looks and controller, which its groups refer to.
class CharacterSpawnerTest : public SpawnFixture {
 protected:
  CharacterSpawnerTest() {
    // One group with three prefabs, each listed twice, gives six free looks. That is just enough
    // for the six customers of the first wave.
    groups = MakeGroups(
        {{"Prefabs/Characters/Ann", "Prefabs/Characters/Bob", "Prefabs/Characters/Cat",
          "Prefabs/Characters/Ann", "Prefabs/Characters/Bob", "Prefabs/Characters/Cat"}});
    auto stuff = std::make_unique<BM_CharacterSpawnGroup_Unique>("Common", 5.0f, &parent, &point);
    for (const char* typeId : {"Cook", "Waiter"})
      stuff->AddSpawnData(std::make_unique<BM_CharacterSpawnData_Stuff>("Common", level, typeId,
                                                                        Personalized(typeId), hud));
    // The maximum equals the number of staff added, so both can be present at once; the story
    // group likewise gets 1 for its single character.
    stuff->UpdateMaxCount(2);
    auto story = std::make_unique<BM_CharacterSpawnGroup_Unique>("Common", 5.0f, &parent, &point);
    story->AddSpawnData(std::make_unique<BM_CharacterSpawnData_Story>("Common", level, "Nina",
                                                                      Personalized("Story"), hud));
    story->UpdateMaxCount(1);
    auto customers = std::make_unique<BM_CharacterSpawnGroup_Generating>("Common", 5.0f, &parent,
                                                                         &point, Factory());
    // The controller has to be mounted while the group is still held here, before it is moved into
    // the spawner. No maximum is set for customers, so a test that wants to exercise them sets its
    // own.
    customers->MountSpawnResourceController(&controller);
    // The order is staff, customers, story. Staff and story groups have the same type, so swapping
    // them would still compile.
    spawner = std::make_unique<BM_CharacterSpawner>(std::move(stuff), std::move(customers),
                                                    std::move(story));
  }
  // The lambda keeps only the fixture pointer and reads the members when it is called, so the
  // looks must be in place before the first customer is made. The scene object it is passed is not
  // used.
  BM_CharacterSpawnGroup_Generating::FactoryFunc Factory() {
    return [this](Engine::SceneObject*, const std::string& userGroup) {
      return std::make_unique<BM_CharacterSpawnData_Generated>(userGroup, level, *groups, names,
                                                               hud);
    };
  }
  // The event id doubles as the group's type id, which is also the key of its eating places in the
  // level. The result has the base type, so it fits both adding a group directly and the builder
  // callback of an event change.
  std::unique_ptr<BM_CharacterSpawnGroup_Generating> EventGroup(const std::string& typeId) {
    return std::make_unique<BM_CharacterSpawnGroup_Event>(typeId, 5.0f, &parent, &point, Factory(),
                                                          level);
  }
  // Every draw 0: the first available spawn data, no offset, the first
  // free look.
  void ZeroDraws(int count) {
    for (int i = 0; i < count; ++i)
      random.Push(0);
  }
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test. Callers end the prefix with a space, so a longer call name with the same
  // beginning is not counted.
  static int Count(const Strings& journal, const std::string& prefix) {
    int n = 0;
    for (const std::string& line : journal)
      n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  Engine::SceneObject& parent = Scene().CreateObject("parent");
  Engine::SceneObject& point = Scene().CreateObject("point");
  std::unique_ptr<BM_CharacterSpawner> spawner;
};

// Four places less one customer already inside leaves three. Of the six customers allowed, three
// are seated and the other three start in the queue.
TEST_F(CharacterSpawnerTest, TheFirstWaveSeatsCustomersForTheFreePlacesAndQueuesTheRest) {
  level.eatingPlaces["Common"] = 4;
  level.customersInside = 1;
  controller.allowance = 6;
  // The maximum lies well above the allowance of 6, so the allowance decides the size of the wave.
  spawner->CustomersSpawnGroup().UpdateMaxCount(30);
  // Five draws for each of six customers and three for each of two staff members, 36 in all.
  ZeroDraws(6 * 5 + 2 * 3);
  // The capture must exist before the spawning, because the errors checked below are logged during
  // that call.
  CoreGame::ScopedLogCapture capture;
  spawner->SpawnCharactersInside(true, level);
  const Strings log = TakeJournal();
  EXPECT_EQ(Count(log, "EatOrGoAway "), 3);
  EXPECT_EQ(Count(log, "AlreadyInQueue "), 3);
  EXPECT_EQ(spawner->CustomersSpawnGroup().SpawnedDatas().size(), 6u);
  EXPECT_EQ(Count(log, "ComeIn "), 2);  // the cook and the waiter
  EXPECT_TRUE(spawner->StuffSpawnGroup().IsCharacterSpawned("Cook"));
  EXPECT_TRUE(spawner->StuffSpawnGroup().IsCharacterSpawned("Waiter"));
  EXPECT_TRUE(spawner->StorySpawnGroup().SpawnedDatas().empty());
  // No object carries the staff points: each one is a named content error.
  const auto errors = capture.EventsOf("BM_CharacterSpawnData_Stuff");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].Msg(),
            "No active scene object carries the tag 'Cook_SpawnPoint': 'Cook' stays where it "
            "spawned.");
}

TEST_F(CharacterSpawnerTest, WithoutCustomersOrTasksOnlyStaffComeAndStaffStepToTheirPoints) {
  CoreGame::GameTagsManager::Instance();
  Engine::SceneObject& cookPoint = Scene().CreateObject("cook point");
  // All three coordinates differ so that the expected teleport shows which are used: x = 3 and z =
  // 4 are passed on, and the height 7 is dropped.
  cookPoint.GetTransform().SetPosition(glm::vec3(3.0f, 7.0f, 4.0f));
  cookPoint.AddComponent<CoreGame::TaggedDummyBehaviour>().RegisterDynamicGameTag(
      {"Cook_SpawnPoint"});
  spawner->CustomersSpawnGroup().UpdateMaxCount(30);
  // Places and maximum would both admit customers, so the zero allowance alone keeps them out.
  controller.allowance = 0;  // the mediator has no task
  level.eatingPlaces["Common"] = 4;
  ZeroDraws(2 * 3);
  spawner->SpawnCharactersInside(true, level);
  EXPECT_TRUE(spawner->CustomersSpawnGroup().SpawnedDatas().empty());
  ASSERT_EQ(spawner->StuffSpawnGroup().SpawnedDatas().size(), 2u);
  // The lookup returns the general character type; the cast reaches the test character's own
  // journal of movement calls.
  auto* cook = dynamic_cast<SimTest::SpawnTestCharacter*>(spawner->TryFindSpawnedCharacter("Cook"));
  ASSERT_NE(cook, nullptr);
  EXPECT_EQ(cook->agentJournal, Strings{"TeleportTo 3.000000,4.000000"});
  // Later steps bring no customer either, and the story group is never stepped.
  spawner->Update(60.0f);
  spawner->Update(60.0f);
  EXPECT_TRUE(spawner->CustomersSpawnGroup().SpawnedDatas().empty());
  EXPECT_TRUE(spawner->StorySpawnGroup().SpawnedDatas().empty());
  // Exactly six draws were queued, three per staff member, so the two later steps must not have
  // drawn anything.
  EXPECT_TRUE(random.Exhausted());
}

TEST_F(CharacterSpawnerTest, ALockSpawnsAStoryCharacterAndReleaseFindsItsGroup) {
  CoreGame::WeakCallbacksStorage cutscene;
  ZeroDraws(3);
  IV_Character* got = nullptr;
  // Nina is not present yet, so the lock has to spawn her, which uses the three draws. The
  // callback runs before the call returns, as the check of the captured pointer right after it
  // requires.
  EXPECT_TRUE(spawner->LockControlOverCharacter(
      "stage_1", "Nina",
      cutscene.CreateDelegate<IV_Character*>([&](IV_Character* c) { got = c; })));
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(spawner->TryFindSpawnedCharacter("Nina"), got);
  EXPECT_FALSE(spawner->LockControlOverCharacter(
      "stage_1", "Nobody", cutscene.CreateDelegate<IV_Character*>([](IV_Character*) {})));
  EXPECT_FALSE(spawner->ReleaseControlOverCharacter("stage_1", nullptr));
  EXPECT_TRUE(spawner->ReleaseControlOverCharacter("stage_1", got));
  EXPECT_EQ(TakeJournal().back(), "DisableControl Nina");
}

TEST_F(CharacterSpawnerTest, EventGroupsFollowTheRunningEvent) {
  level.eatingPlaces["Halloween"] = 2;
  level.eatingPlaces["Easter"] = 1;
  // Building an event group takes one draw, so each group made in this test has one queued just
  // ahead of it.
  random.Push(1);
  spawner->SetActiveEvent("Halloween", [&](const std::string& id) { return EventGroup(id); });
  random.Push(1);
  spawner->AddEventSpawner(EventGroup("Halloween"));  // a second group of that event
  ASSERT_EQ(spawner->EventSpawners().size(), 2u);
  // Straight to another event: the old event's groups go.
  random.Push(2);
  spawner->SetActiveEvent("Easter", [&](const std::string& id) { return EventGroup(id); });
  ASSERT_EQ(spawner->EventSpawners().size(), 1u);
  EXPECT_EQ(spawner->EventSpawners()[0]->SpawnerTypeId(), "Easter");
  // Easter has one place and its group drew 2, which gives a maximum of 3.
  EXPECT_EQ(spawner->EventSpawners()[0]->MaxCount, 3);
  spawner->SetActiveEvent("", [&](const std::string& id) { return EventGroup(id); });
  EXPECT_TRUE(spawner->EventSpawners().empty());
  EXPECT_TRUE(random.Exhausted());
}

TEST_F(CharacterSpawnerTest, AnEndedEventsVisitorsStayUntilTheyLeaveAndGiveTheirLooksBack) {
  level.eatingPlaces["Halloween"] = 1;
  random.Push(1);
  spawner->SetActiveEvent("Halloween", [&](const std::string& id) { return EventGroup(id); });
  // The spawner owns this group and, through it, the visitor. Ending the event keeps the group
  // alive among the ending ones, so the visitor pointer stays valid until an update drops the
  // emptied group.
  BM_CharacterSpawnGroup_Generating& group = *spawner->EventSpawners()[0];
  ZeroDraws(5);
  BM_CharacterSpawnData* visitor = group.TrySpawnCharacter(eSpawnType::UrgentlyInside);
  ASSERT_NE(visitor, nullptr);
  ASSERT_TRUE(visitor->IsSpawned());
  // One of the six looks is now in use.
  EXPECT_EQ(groups->FreeCount(0), 5u);
  TakeJournal();
  ASSERT_NE(visitor->Character(), nullptr);
  EXPECT_FALSE(spawner->HoldsEndedEventsCharacter(*visitor->Character())) << "its event runs";

  spawner->SetActiveEvent("", [&](const std::string& id) { return EventGroup(id); });
  EXPECT_TRUE(spawner->EventSpawners().empty());
  EXPECT_EQ(spawner->EndingEventSpawnersCount(), 1u);
  ASSERT_NE(visitor->Character(), nullptr);
  EXPECT_TRUE(spawner->HoldsCharacter(*visitor->Character())) << "still the spawner's to remove";
  EXPECT_TRUE(spawner->HoldsEndedEventsCharacter(*visitor->Character()));
  level.eatingPlacesChanged.Invoke(3);  // an ended group gets no new places
  spawner->DisableCharacters();
  // Not sent away: the seated visitor finishes; it is hidden with the rest.
  EXPECT_EQ(TakeJournal(), Strings{"Disable " + visitor->InstanceUid()});
  spawner->EnableCharacters();
  // An update drops only ended groups that are empty; the visitor is still inside, so the count
  // stays at 1.
  spawner->Update(1.0f);
  EXPECT_EQ(spawner->EndingEventSpawnersCount(), 1u);

  Leave(*visitor);
  rt.Frame();
  // The look comes back when the visitor leaves, before the update that removes the group.
  EXPECT_EQ(groups->FreeCount(0), 6u);
  spawner->Update(1.0f);
  EXPECT_EQ(spawner->EndingEventSpawnersCount(), 0u);
  EXPECT_TRUE(random.Exhausted());
}

TEST_F(CharacterSpawnerTest, BlocksReachEveryGroupAndDisablingHidesEveryone) {
  level.eatingPlaces["Halloween"] = 1;
  random.Push(1);
  spawner->AddEventSpawner(EventGroup("Halloween"));
  const std::string visitor = spawner->EventSpawners()[0]->AllSpawnDatas()[0]->InstanceUid();
  // Staff and story characters are matched by type id and the event visitor by its instance id.
  // Each group takes only the entry it knows, and the unknown name affects none of them.
  spawner->UpdateCharacterBlockStatus({"Cook", "Nina", visitor, "Nobody"});
  EXPECT_EQ(spawner->StuffSpawnGroup().BlockedSpawnDatas().size(), 1u);
  EXPECT_EQ(spawner->StorySpawnGroup().BlockedSpawnDatas().size(), 1u);
  EXPECT_EQ(spawner->EventSpawners()[0]->BlockedSpawnDatas().size(), 1u);
  EXPECT_TRUE(spawner->CustomersSpawnGroup().BlockedSpawnDatas().empty());

  ZeroDraws(3);
  // The cook was blocked above, so the first available staff member is the waiter.
  spawner->StuffSpawnGroup().TrySpawnCharacterInside();  // the waiter
  TakeJournal();
  IBM_CharacterSpawner& editor = *spawner;
  editor.DisableCharacters();
  // The waiter is the only character present, hence a single line, yet groups without anyone
  // inside must be switched off too.
  EXPECT_EQ(TakeJournal(), Strings{"Disable Waiter"});
  EXPECT_FALSE(spawner->StuffSpawnGroup().IsCharactersEnabled());
  EXPECT_FALSE(spawner->EventSpawners()[0]->IsCharactersEnabled());
  editor.EnableCharacters();
  EXPECT_EQ(TakeJournal(), Strings{"Enable Waiter"});
}

}  // namespace
