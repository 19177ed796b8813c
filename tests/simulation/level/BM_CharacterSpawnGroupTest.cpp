/*
 * Drives visitor, story and event spawn groups through spawning, leaving, blocking, locking and
 * resizing, and checks which list each spawn data ends up in. A test scripts the random draws
 * before the call that uses them, so the chosen spawn data, offset and look are known in advance.
 * The character and the spawn controller note their calls in a shared journal, and taking it also
 * empties it, so each comparison covers only what happened since the last take. Where a character
 * leaves, a frame is run before the lists are checked.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "engine/scene/Transform.h"
#include "simulation/level/BM_CharacterSpawnData_Generated.h"
#include "simulation/level/BM_CharacterSpawnData_Story.h"
#include "simulation/level/BM_CharacterSpawnGroup_Event.h"
#include "simulation/level/BM_CharacterSpawnGroup_Generating.h"
#include "simulation/level/BM_CharacterSpawnGroup_Unique.h"
#include "tests/simulation/support/SpawnFixture.h"

namespace {

using SimTest::SpawnFixture;
using Strings = std::vector<std::string>;

// Builds groups on top of the shared spawn fixture. The groups hold pointers to the two scene
// objects and a factory bound to the fixture, so a group must not outlive its test.
class SpawnGroupTest : public SpawnFixture {
 protected:
  // The members below are initialised before this body runs, so the point already exists. Its x
  // and z differ, so an offset applied to the wrong axis shows up in a position check.
  SpawnGroupTest() { point.GetTransform().SetPosition(glm::vec3(10.0f, 0.0f, 20.0f)); }

  // The look groups are dereferenced when a spawn data is made, not when the factory is. A test
  // that replaces them must do so before it calls Customers, which fills the group at once.
  BM_CharacterSpawnGroup_Generating::FactoryFunc Factory() {
    return [this](Engine::SceneObject*, const std::string& userGroup) {
      return std::make_unique<BM_CharacterSpawnData_Generated>(userGroup, level, *groups, names,
                                                               hud);
    };
  }
  // The group makes its own spawn data through the factory as its maximum rises, so it comes back
  // holding maxCount of them, all available. Its cooldown is 5 seconds.
  std::unique_ptr<BM_CharacterSpawnGroup_Generating> Customers(int32_t maxCount) {
    auto group = std::make_unique<BM_CharacterSpawnGroup_Generating>("Common", 5.0f, &parent,
                                                                     &point, Factory());
    group->MountSpawnResourceController(&controller);
    group->UpdateMaxCount(maxCount);
    return group;
  }
  // A story character from `prefab` in a group of its own.
  std::unique_ptr<BM_CharacterSpawnGroup_Unique> Story(const std::string& typeId,
                                                       const std::string& prefabPath) {
    // No spawn controller is mounted here, so a story spawn leaves no LockToSpawn entry in the
    // journal.
    auto group = std::make_unique<BM_CharacterSpawnGroup_Unique>("Common", 5.0f, &parent, &point);
    auto data = Personalized("Story");
    data.set_prefabname(prefabPath);
    group->AddSpawnData(
        std::make_unique<BM_CharacterSpawnData_Story>("Common", level, typeId, data, hud));
    group->UpdateMaxCount(1);
    return group;
  }
  // The draws of one generated spawn: the spawn data, the offset, the
  // look's group and template.
  void DrawsForVisitor(int64_t pick, int64_t x, int64_t z, int64_t templ) {
    // The look's group is fixed at 0, so this suits only spawns that take their look from the
    // first group. The explicit int64_t keeps the braced list to one type, without which it would
    // not compile.
    for (int64_t d : {pick, x, z, int64_t{0}, templ})
      random.Push(d);
  }
  // Three draws, for the spawn data and the x and z offset. A story character's prefab is given,
  // so no look is drawn.
  void DrawsForStory() {
    for (int64_t d : {0, 0, 0})
      random.Push(d);
  }
  // Keeps the order of the list, so comparisons with the result also check the order in which
  // spawn data were filed.
  static Strings Uids(const BM_CharacterSpawnGroupBase::SpawnDataList& list) {
    Strings out;
    for (const auto* d : list)
      out.push_back(d->InstanceUid());
    return out;
  }

  Engine::SceneObject& parent = Scene().CreateObject("parent");
  Engine::SceneObject& point = Scene().CreateObject("point");
};

TEST_F(SpawnGroupTest, AVisitorSpawnsWithItsDrawnLookAndGivesItBackWhenItLeaves) {
  auto group = Customers(1);
  // Picks the only spawn data, moves the spawn by -2 in x and 1 in z, and takes template 1, which
  // is Bob. From the point at (10, 0, 20) that gives (8, 0, 21).
  DrawsForVisitor(0, -2, 1, 1);
  BM_CharacterSpawnData* data = group->TrySpawnCharacter(eSpawnType::UrgentlyInside);
  ASSERT_NE(data, nullptr);
  const std::string uid = data->InstanceUid();
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(uid.rfind("Common_", 0), 0u);
  SimTest::SpawnTestCharacter* character = Test(*data);
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(character->GetSceneObject().Name(), "Bob");
  EXPECT_EQ(character->GetSceneObject().Parent(), &parent);
  EXPECT_EQ(character->GetSceneObject().GetTransform().Position(), glm::vec3(8.0f, 0.0f, 21.0f));
  EXPECT_EQ(TakeJournal(), (Strings{"Init " + uid + " hud=Hud name=woman_common name 1 icon=w_icon",
                                    "Enable " + uid, "LockToSpawn 1", "EatOrGoAway " + uid}));
  // One of the two templates is in use while Bob walks.
  EXPECT_EQ(groups->FreeCount(0), 1u);
  EXPECT_EQ(Uids(group->SpawnedDatas()), Strings{uid});
  EXPECT_EQ(group->AvailableToSpawn(), 0);

  // It leaves still holding its spawn unit: the unit and the look come back.
  Leave(*data);
  rt.Frame();
  EXPECT_EQ(TakeJournal(), Strings{"SpentFromSpawned 1"});
  EXPECT_FALSE(data->IsSpawned());
  EXPECT_EQ(Uids(group->AvailableToSpawnDatas()), Strings{uid});
  EXPECT_EQ(groups->FreeCount(0), 2u);

  // The next spawn of the same spawn data draws a new look and name.
  DrawsForVisitor(0, 0, 0, 0);
  // The same pointer comes back: a spawn data is reused after its character has left and keeps its
  // uid, while look and name are drawn afresh.
  ASSERT_EQ(group->TrySpawnCharacter(eSpawnType::UrgentlyOutside), data);
  EXPECT_EQ(Test(*data)->GetSceneObject().Name(), "Ann");
  EXPECT_EQ(Test(*data)->name, "woman_common name 2");
  EXPECT_EQ(TakeJournal().back(), "AlreadyInQueue " + uid);
  EXPECT_TRUE(random.Exhausted());
}

// The number in a uid comes from one counter shared by all groups. If the first uid is Common_4,
// the next are Common_5 and Halloween_6.
TEST_F(SpawnGroupTest, GeneratedUidsCountOnAcrossGroups) {
  auto first = Customers(2);
  BM_CharacterSpawnGroup_Generating other("Halloween", 5.0f, &parent, &point, Factory());
  other.UpdateMaxCount(1);
  const std::string a = first->AllSpawnDatas()[0]->InstanceUid();
  const std::string b = first->AllSpawnDatas()[1]->InstanceUid();
  const std::string c = other.AllSpawnDatas()[0]->InstanceUid();
  // Skips the seven characters of "Common_". The number is read rather than assumed, so the test
  // does not depend on how many uids were handed out before it.
  const auto n = std::stoi(a.substr(7));
  EXPECT_EQ(b, "Common_" + std::to_string(n + 1));
  EXPECT_EQ(c, "Halloween_" + std::to_string(n + 2));
}

TEST_F(SpawnGroupTest, StartSpawnIsRefusedWhileLoadingOrSpawned) {
  CoreGame::AppState::SetStateLoaded(true);  // loads complete in later frames
  auto group = Story("Nina", "Prefabs/Characters/Story");
  BM_CharacterSpawnData& data = *group->AllSpawnDatas()[0];
  // Started directly on the spawn data, not through the group, so the position is given and no
  // draws are scripted.
  EXPECT_TRUE(data.StartSpawn(eSpawnType::Default, glm::vec3(0.0f), &parent));
  EXPECT_TRUE(data.IsSpawnInProccess());
  EXPECT_FALSE(data.StartSpawn(eSpawnType::Default, glm::vec3(0.0f), &parent));
  // The frame limit makes a load that never completes fail the assertion below instead of hanging
  // the test.
  for (int i = 0; i < 10 && !data.IsSpawned(); ++i)
    rt.Frame();
  ASSERT_TRUE(data.IsSpawned());
  EXPECT_FALSE(data.IsSpawnInProccess());
  EXPECT_FALSE(data.StartSpawn(eSpawnType::Default, glm::vec3(0.0f), &parent));
  EXPECT_EQ(Test(data)->name, "name_Story");  // no translation: the text id
}

// The application state is not set to loaded here, so each load finishes, and fails, inside
// TrySpawnCharacter itself.
TEST_F(SpawnGroupTest, AFailedLoadIsLoggedAndFilesTheSpawnDataAgain) {
  struct Case {
    const char* label;
    const char* path;
    const char* reason;
  };
  for (const Case& c : {Case{"outside the root", "../Outside", "leaves the content root"},
                        Case{"no template", "Prefabs/Characters/Nobody", "is not found"},
                        Case{"no character view", "Prefabs/Plain", "has no character view"}}) {
    SCOPED_TRACE(c.label);
    auto group = Story("Nina", c.path);
    // Opened anew for each case, so the count of one event below covers this case alone.
    CoreGame::ScopedLogCapture capture;
    // The draws are used up before the load fails, so a failing spawn needs them as well.
    DrawsForStory();
    BM_CharacterSpawnData* data = group->TrySpawnCharacter(eSpawnType::Default);
    // The spawn data is returned even though its load failed, so a non-null result does not mean
    // that a character exists. By now it is already back among the available ones.
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->CanSpawn());
    EXPECT_EQ(Uids(group->AvailableToSpawnDatas()), Strings{"Nina"});
    EXPECT_TRUE(group->SpawnedDatas().empty());
    const auto log = capture.EventsOf("BM_CharacterSpawnData");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].Msg().find("Character 'Nina' was not spawned"), std::string::npos);
    EXPECT_NE(log[0].Msg().find(c.reason), std::string::npos) << log[0].Msg();
    rt.Frame();
    // What arrived was destroyed.
    EXPECT_EQ(Scene().FindRoot("Hud"), nullptr);
    EXPECT_EQ(Scene().FindRoot("Plain"), nullptr);
  }
}

// The same failure when loads complete in later frames: the call returns with the spawn still in
// progress, and the spawn data is filed again only once the failure arrives.
TEST_F(SpawnGroupTest, AQueuedLoadThatFailsFilesTheSpawnDataAgain) {
  CoreGame::AppState::SetStateLoaded(true);
  auto group = Story("Nina", "Prefabs/Characters/Nobody");
  CoreGame::ScopedLogCapture capture;
  DrawsForStory();
  BM_CharacterSpawnData* data = group->TrySpawnCharacter(eSpawnType::Default);
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->IsSpawnInProccess());
  for (int i = 0; i < 10 && data->IsSpawnInProccess(); ++i)
    rt.Frame();
  EXPECT_TRUE(data->CanSpawn());
  EXPECT_EQ(Uids(group->AvailableToSpawnDatas()), Strings{"Nina"});
  const auto log = capture.EventsOf("BM_CharacterSpawnData");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Msg(),
            "Character 'Nina' was not spawned: resource 'Prefabs/Characters/Nobody' failed: the "
            "template could not be loaded.");
  // Further frames give a HUD that loads after the failure time to arrive, so the check below
  // covers a late one too.
  for (int i = 0; i < 5; ++i)
    rt.Frame();
  EXPECT_EQ(Scene().FindRoot("Hud"), nullptr);  // the HUD that did arrive is gone
}

// Two events can return the unit, the end of the task and the departure. The character's flag
// tells whether it is still held, so the second event must return nothing.
TEST_F(SpawnGroupTest, TheSpawnUnitIsGivenBackOnceByWhicheverComesFirst) {
  auto group = Customers(1);
  DrawsForVisitor(0, 0, 0, 0);
  BM_CharacterSpawnData* data = group->TrySpawnCharacter(eSpawnType::Default);
  SimTest::SpawnTestCharacter* character = Test(*data);
  ASSERT_NE(character, nullptr);
  EXPECT_TRUE(character->lockedSpawnResource);
  TakeJournal();
  // The task ends first: the view clears its flag and tells the spawner.
  character->lockedSpawnResource = false;
  character->taskTimeCome.Invoke(character);
  EXPECT_EQ(TakeJournal(), Strings{"SpentFromSpawned 1"});
  Leave(*data);
  // The flag was already cleared, so this departure adds no second SpentFromSpawned entry and the
  // locked count stays at 0.
  rt.Frame();
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_EQ(controller.locked, 0);
}

TEST_F(SpawnGroupTest, LocksAreServedInTurnAndReleaseTheCharacterWhenTheLastGoes) {
  auto group = Story("Nina", "Prefabs/Characters/Story");
  // A callback lives only as long as its storage. The second storage is cleared while its lock is
  // waiting, which leaves a dead entry in the queue.
  CoreGame::WeakCallbacksStorage cutscenes;
  CoreGame::WeakCallbacksStorage gone;
  auto callback = [&](CoreGame::WeakCallbacksStorage& storage, const std::string& who) {
    return storage.CreateDelegate<IV_Character*>(
        [who](IV_Character* c) { SimTest::SpawnNote(who + " got " + c->InstanceUid()); });
  };
  // A lock before the character exists spawns it and is granted once it is ready.
  DrawsForStory();
  // The spawn happens inside this call, so its draws must be scripted first. The callback runs
  // before control is enabled, as the journal below shows.
  EXPECT_TRUE(group->LockControlOverCharacter("first", "Nina", callback(cutscenes, "first")));
  BM_CharacterSpawnData& data = *group->AllSpawnDatas()[0];
  ASSERT_TRUE(data.IsSpawned());
  EXPECT_FALSE(group->LockControlOverCharacter("x", "Nobody", callback(cutscenes, "x")));
  EXPECT_TRUE(group->LockControlOverCharacter("dead", "Nina", callback(gone, "dead")));
  gone.Clear();
  EXPECT_TRUE(group->LockControlOverCharacter("second", "Nina", callback(cutscenes, "second")));
  // Locked: a despawn does nothing.
  data.StartDespawn();
  EXPECT_FALSE(data.IsDespawnInProccess());
  EXPECT_EQ(TakeJournal(), (Strings{"Init Nina hud=Hud name=name_Story icon=icon_Story",
                                    "Enable Nina", "first got Nina", "EnableControl Nina"}));

  IV_Character* character = data.Character();
  // A release must name the character as well as the lock: with null it is refused and "first"
  // keeps control.
  EXPECT_FALSE(group->ReleaseControlOverCharacter("first", nullptr));
  EXPECT_TRUE(group->ReleaseControlOverCharacter("first", character));
  // Control passes straight to the next lock, with no DisableControl and EnableControl in between.
  // Those mark only the first grant and the last release.
  EXPECT_EQ(TakeJournal(), Strings{"second got Nina"});  // the dead one is skipped
  EXPECT_EQ(data.ControlLockedByUid(), "second");
  // A lock that holds nothing (released, skipped or never taken) reports false
  // and changes nothing; a waiting lock leaves the queue.
  for (const char* idle : {"first", "dead", "never"})
    EXPECT_FALSE(group->ReleaseControlOverCharacter(idle, character)) << idle;
  EXPECT_TRUE(group->LockControlOverCharacter("third", "Nina", callback(cutscenes, "third")));
  EXPECT_TRUE(group->ReleaseControlOverCharacter("third", character));
  EXPECT_FALSE(group->ReleaseControlOverCharacter("third", character));
  EXPECT_EQ(data.ControlLockedByUid(), "second");
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_TRUE(group->ReleaseControlOverCharacter("second", character));
  EXPECT_EQ(TakeJournal(), Strings{"DisableControl Nina"});
  EXPECT_FALSE(data.IsControlLocked());
  data.StartDespawn();
  EXPECT_EQ(TakeJournal(), Strings{"GoAway Nina"});
  EXPECT_TRUE(data.IsDespawnInProccess());
}

TEST_F(SpawnGroupTest, ALockOnALeavingCharacterHoldsItAndItLeavesOnceReleased) {
  auto group = Story("Nina", "Prefabs/Characters/Story");
  DrawsForStory();
  BM_CharacterSpawnData* data = group->TrySpawnCharacter(eSpawnType::Default);
  // Blocking a spawned character sends it away, which puts it into the despawn that the lock then
  // meets.
  group->UpdateCharactersBlockData({"Nina"});
  ASSERT_TRUE(data->IsDespawnInProccess());
  TakeJournal();
  CoreGame::WeakCallbacksStorage cutscene;
  IV_Character* got = nullptr;
  EXPECT_TRUE(group->LockControlOverCharacter(
      "stage", "Nina", cutscene.CreateDelegate<IV_Character*>([&](IV_Character* c) { got = c; })));
  // The leaving character is handed over as it is: it is not called back.
  EXPECT_EQ(got, data->Character());
  EXPECT_TRUE(data->IsDespawnInProccess());
  EXPECT_TRUE(group->ReleaseControlOverCharacter("stage", got));
  // No second GoAway follows the release: the despawn begun by the block was still in progress and
  // simply goes on.
  EXPECT_EQ(TakeJournal(), (Strings{"EnableControl Nina", "DisableControl Nina"}));
  Leave(*data);
  rt.Frame();
  EXPECT_FALSE(data->IsSpawned());
  // It is still on the block list when it has left, so it is filed as blocked and not as
  // available.
  EXPECT_EQ(Uids(group->BlockedSpawnDatas()), Strings{"Nina"});
  EXPECT_TRUE(random.Exhausted());
}

TEST_F(SpawnGroupTest, OneSeedGivesOneSpawnSequence) {
  auto run = [&](uint64_t seed) {
    // Fresh look groups give each run the same start, with every template free. Four spawns share
    // three templates, so the last one also covers the case where none is free.
    groups = MakeGroups(
        {{"Prefabs/Characters/Ann", "Prefabs/Characters/Bob"}, {"Prefabs/Characters/Cat"}});
    Engine::MtRandom seeded(seed);
    Engine::Random::SetSource(&seeded);
    auto group = Customers(4);
    Strings out;
    for (int i = 0; i < 4; ++i) {
      BM_CharacterSpawnData* data = group->TrySpawnCharacter(eSpawnType::Default);
      const auto& all = group->AllSpawnDatas();
      // The spawn data is noted by its index, not its uid, because uids count on from one run to
      // the next and would differ. The search ends because the group returned one of its own.
      std::size_t index = 0;
      while (all[index].get() != data)
        ++index;
      const glm::vec3 at = Test(*data)->GetSceneObject().GetTransform().Position();
      out.push_back(std::to_string(index) + " " + Test(*data)->GetSceneObject().Name() + " " +
                    std::to_string(at.x) + "," + std::to_string(at.z));
    }
    group->Dispose();
    // The source is held by pointer, so the scripted one must be put back before the seeded one
    // goes out of scope.
    Engine::Random::SetSource(&random);
    return out;
  };
  const Strings first = run(42);
  EXPECT_EQ(run(42), first);
  EXPECT_EQ(first.size(), 4u);
}

TEST_F(SpawnGroupTest, TheCooldownCountsOnlyWhileASpawnIsPossible) {
  auto group = Customers(1);
  group->Update(3.0f);
  EXPECT_FLOAT_EQ(group->NoSpawnTime(), 3.0f);
  controller.allowance = 0;  // nothing may come: the count starts again
  group->Update(3.0f);
  EXPECT_FLOAT_EQ(group->NoSpawnTime(), 0.0f);
  EXPECT_EQ(group->TrySpawnCharacter(eSpawnType::Default), nullptr);
  controller.allowance = 100;
  // 4 seconds stay below the cooldown of 5 only because the count was reset. Had the first 3
  // seconds been kept, 3 + 4 = 7 would already spawn here. The next second makes 5 and does.
  group->Update(4.0f);
  EXPECT_TRUE(group->SpawnedDatas().empty());
  DrawsForVisitor(0, 0, 0, 0);
  group->Update(1.0f);
  ASSERT_EQ(group->SpawnedDatas().size(), 1u);
  EXPECT_EQ(TakeJournal().back(),
            "ComeInsideAndMakeOrder " + group->SpawnedDatas()[0]->InstanceUid());
  group->Update(10.0f);  // full: nothing counts
  EXPECT_FLOAT_EQ(group->NoSpawnTime(), 0.0f);
  EXPECT_TRUE(random.Exhausted());
}

TEST_F(SpawnGroupTest, ADisabledGroupNeitherCountsNorSpawnsAndALockedCharacterStartsHidden) {
  auto group = Story("Nina", "Prefabs/Characters/Story");
  group->DisableCharacters();
  // Twice the cooldown, so a group that still counted would have spawned.
  group->Update(10.0f);
  EXPECT_FLOAT_EQ(group->NoSpawnTime(), 0.0f);
  EXPECT_TRUE(group->SpawnedDatas().empty());
  CoreGame::WeakCallbacksStorage cutscene;
  DrawsForStory();
  // A lock spawns its character even in a disabled group. The character then gets Disable where an
  // enabled group sends Enable, and is enabled together with the group.
  group->LockControlOverCharacter("c", "Nina",
                                  cutscene.CreateDelegate<IV_Character*>([](auto*) {}));
  Strings log = TakeJournal();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[1], "Disable Nina");
  group->EnableCharacters();
  EXPECT_EQ(TakeJournal(), Strings{"Enable Nina"});
}

TEST_F(SpawnGroupTest, BlocksMoveSpawnDataWholeBetweenTheLists) {
  auto group = Customers(2);
  const std::string a = group->AllSpawnDatas()[0]->InstanceUid();
  const std::string b = group->AllSpawnDatas()[1]->InstanceUid();
  // Index 1 of the available list, which holds a and b in that order.
  DrawsForVisitor(1, 0, 0, 0);  // b comes
  BM_CharacterSpawnData* walking = group->TrySpawnCharacter(eSpawnType::Default);
  ASSERT_EQ(walking->InstanceUid(), b);
  TakeJournal();

  // The available one is blocked at once; the walking one is sent away.
  group->UpdateCharactersBlockData({a, b});
  EXPECT_EQ(Uids(group->BlockedSpawnDatas()), (Strings{a, b}));
  EXPECT_TRUE(group->AvailableToSpawnDatas().empty());
  // Blocking takes the walking one off the spawned list at once, although its character is still
  // in the scene until it has left.
  EXPECT_TRUE(group->SpawnedDatas().empty());
  EXPECT_EQ(TakeJournal(), Strings{"GoAway " + b});
  group->UpdateCharactersBlockData({a, b});  // the same list again
  EXPECT_EQ(Uids(group->BlockedSpawnDatas()), (Strings{a, b}));

  // Its despawn files it as blocked once, not twice.
  Leave(*walking);
  rt.Frame();
  EXPECT_EQ(Uids(group->BlockedSpawnDatas()), (Strings{a, b}));

  // The list replaces the previous one rather than adding to it, so leaving a out is what unblocks
  // it.
  group->UpdateCharactersBlockData({b});
  EXPECT_EQ(Uids(group->AvailableToSpawnDatas()), Strings{a});
  EXPECT_EQ(Uids(group->BlockedSpawnDatas()), Strings{b});
  group->UpdateCharactersBlockData({});
  EXPECT_EQ(Uids(group->AvailableToSpawnDatas()), (Strings{a, b}));
  EXPECT_TRUE(group->BlockedSpawnDatas().empty());
}

TEST_F(SpawnGroupTest, UnblockingAWalkingCharacterCountsItAsSpawnedAgain) {
  auto group = Customers(1);
  DrawsForVisitor(0, 0, 0, 0);
  BM_CharacterSpawnData* walking = group->TrySpawnCharacter(eSpawnType::Default);
  const std::string uid = walking->InstanceUid();
  group->UpdateCharactersBlockData({uid});
  // A blocked walker no longer counts as spawned, so the place it took shows as open again.
  // Unblocking it closes the place.
  EXPECT_EQ(group->AvailableToSpawn(), 1);
  group->UpdateCharactersBlockData({});
  EXPECT_EQ(Uids(group->SpawnedDatas()), Strings{uid});
  EXPECT_EQ(group->AvailableToSpawn(), 0);
  Leave(*walking);
  rt.Frame();
  EXPECT_EQ(Uids(group->AvailableToSpawnDatas()), Strings{uid});
}

TEST_F(SpawnGroupTest, ShrinkingRemovesBlockedThenAvailableThenSpawnedWhichLeavesFirst) {
  auto group = Customers(3);
  const std::string a = group->AllSpawnDatas()[0]->InstanceUid();
  const std::string b = group->AllSpawnDatas()[1]->InstanceUid();
  const std::string c = group->AllSpawnDatas()[2]->InstanceUid();
  // Index 2 of the three available. With b blocked next, each of the three lists holds one entry,
  // so each step down shows which list gives way first.
  DrawsForVisitor(2, 0, 0, 0);  // c comes
  BM_CharacterSpawnData* walking = group->TrySpawnCharacter(eSpawnType::Default);
  ASSERT_EQ(walking->InstanceUid(), c);
  group->UpdateCharactersBlockData({b});
  TakeJournal();

  group->UpdateMaxCount(2);
  EXPECT_EQ(group->AllSpawnDatas().size(), 2u);
  EXPECT_TRUE(group->BlockedSpawnDatas().empty());
  group->UpdateMaxCount(1);
  EXPECT_EQ(Uids(group->SpawnedDatas()), Strings{c});
  EXPECT_TRUE(group->AvailableToSpawnDatas().empty());
  // Only c's look is still held, since a and b never spawned.
  EXPECT_EQ(groups->FreeCount(0), 1u);

  // The walking one is removed but stays owned until it has left: its
  // despawn runs and its look comes back.
  group->UpdateMaxCount(0);
  EXPECT_TRUE(group->AllSpawnDatas().empty());
  EXPECT_TRUE(group->SpawnedDatas().empty());
  EXPECT_EQ(group->LeavingCount(), 1u);
  EXPECT_EQ(TakeJournal(), Strings{"GoAway " + c});
  Leave(*walking);
  rt.Frame();
  EXPECT_EQ(TakeJournal(), Strings{"SpentFromSpawned 1"});
  EXPECT_EQ(groups->FreeCount(0), 2u);
  EXPECT_EQ(group->LeavingCount(), 0u);
  // This update drops the spawn data that has left, so the walking pointer must not be used after
  // it. A step of 0 adds nothing to the cooldown.
  group->Update(0.0f);       // released here
  group->UpdateMaxCount(0);  // nothing left: nothing happens
  EXPECT_TRUE(group->AvailableToSpawnDatas().empty());
}

TEST_F(SpawnGroupTest, AnEventGroupFollowsItsAreasEatingPlaces) {
  level.eatingPlaces["Halloween"] = 4;
  // The constructor already draws the extra places, so the draw has to be scripted first: 4 places
  // and 3 extra give 7.
  random.Push(3);  // 1..3 extra
  BM_CharacterSpawnGroup_Event group("Halloween", 5.0f, &parent, &point, Factory(), level);
  EXPECT_EQ(group.MaxCount, 7);
  EXPECT_EQ(group.AllSpawnDatas().size(), 7u);
  // The upper bound is exclusive: a range of 1 to 4 yields 1, 2 or 3.
  EXPECT_EQ(random.Ranges().back(), (TestSupport::ScriptedRandom::DrawRange{1, 4}));
  random.Push(1);
  // The new number of places brings a new draw: 2 and 1 extra give 3, and the group shrinks from 7
  // to match.
  level.eatingPlacesChanged.Invoke(2);
  EXPECT_EQ(group.MaxCount, 3);
  EXPECT_EQ(group.AllSpawnDatas().size(), 3u);
  EXPECT_EQ(group.AllSpawnDatas()[0]->UserGroupTypeId(), "Halloween");

  // The level has no eating places entry for this area, so the constructor throws.
  EXPECT_THROW(BM_CharacterSpawnGroup_Event("Easter", 5.0f, &parent, &point, Factory(), level),
               CoreGame::ArgumentException);
}

TEST_F(SpawnGroupTest, ANameGroupTheNamesRandomizerLacksFailsTheSpawnAndLeavesNothingHeld) {
  client_view_data::ViewData_GeneratedCharacters data;
  auto* g = data.add_groups();
  g->set_nametypeid("robot_common");
  g->add_prefabnames("Prefabs/Characters/Cat");
  // Replaced before Customers is called, so that the group's spawn data are made with these looks.
  groups = std::make_unique<BM_CharacterSpawn_UserGroupRandomizer>(data);
  auto group = Customers(1);
  DrawsForVisitor(0, 0, 0, 0);
  // Unlike a failed load, which is logged, this error reaches the caller. The checks below show
  // that the spawn was undone first: the spawn data is available again and its one template is
  // free.
  EXPECT_THROW(group->TrySpawnCharacter(eSpawnType::Default), CoreGame::NullReferenceException);
  EXPECT_EQ(group->AvailableToSpawnDatas().size(), 1u);
  EXPECT_TRUE(group->SpawnedDatas().empty());
  EXPECT_TRUE(group->AllSpawnDatas()[0]->CanSpawn());
  EXPECT_EQ(groups->FreeCount(0), 1u);
}

}  // namespace
