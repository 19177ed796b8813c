/*
 * Puts spawnable character templates on disk, starts a headless run over them, and stands in for
 * what the spawner talks to: the level, the name source and the spawn resource controller. The
 * fakes report through SpawnNote into one journal, reached by a global pointer because the
 * characters are created from templates and cannot be handed it. The fixture sets that pointer,
 * the random source and the loaded flag for one test and resets them afterwards. A test changes
 * the fakes' public fields, runs the spawner, then compares TakeJournal with the lines it expects
 * in order.
 */
#pragma once
// SpawnFixture: a headless run with character templates on disk, for the
// spawner's tests.
//
// - "Prefabs/Characters/<name>" (Ann, Bob, Cat, Cook, Waiter, Story) carry
//   a SpawnTestCharacter (a game component that is the character view and
//   journals what the spawner calls), "Prefabs/UI/Hud" is the HUD and
//   "Prefabs/Plain" a template with no character view.
// - RecordingSpawnLevel journals the goals it is asked for and answers the
//   area counts from its fields; WatchEatingPlaces of a user group it has no
//   eating places for throws, as the level does.
// - FakeNames answers "<group> name <n>" and throws for groups it does not
//   know; FakeController is a spawn resource controller with a settable
//   allowance that journals its locks.
// Draws come from `random` (installed as Engine::Random's source); tests
// push the draws they expect.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "client_view_data/view_data_characters.pb.h"

#include "core/Exceptions.h"
#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "core/components/GameBehaviour.h"
#include "core/events/WeakEvent.h"
#include "engine/platform/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "model/tasks/IUserNamesRandomizer.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/level/BM_CharacterSpawnData.h"
#include "simulation/level/BM_CharacterSpawn_UserGroupRandomizer.h"
#include "simulation/level/IBM_CharacterSpawnLevel.h"
#include "simulation/level/ISpawnResourceController.h"
#include "simulation/level/IV_Character.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/simulation/support/AiFakes.h"
#include "tests/support/ScriptedRandom.h"

namespace SimTest {

// Not owned: it points at the running fixture's `journal` and is null between tests. Being an
// inline variable, it is one object across the test sources that include it, so component and
// fixture code share it.
inline std::vector<std::string>* g_spawnJournal = nullptr;

// Lines are dropped while no journal is set, so a character that is still being torn down after
// the fixture has cleared the pointer can call this without effect.
inline void SpawnNote(const std::string& line) {
  if (g_spawnJournal != nullptr)
    g_spawnJournal->push_back(line);
}

// Two roles in one object: the component that the scene creates by its registered name, and the
// view through which the spawner drives it. SpawnFixture::Test casts back from the second to reach
// the public fields.
class SpawnTestCharacter : public CoreGame::GameBehaviour, public IV_Character {
 public:
  // Until Init runs, the interaction answers "unset", so a goal journalled too early shows up by
  // that id. `navAgent` points into this same object, so it is valid exactly as long as the
  // character.
  SpawnTestCharacter() {
    interaction.uid = "unset";
    interaction.navAgent = &agent;
  }
  // The token is ended here because this body runs before the members are destroyed; in a base
  // destructor it would come after `interaction` and the event are already gone.
  ~SpawnTestCharacter() override { KillLifeToken(); }
  // The qualified name matters: a plain GetLifeToken() call here would be virtual and recurse into
  // this override.
  const Engine::LifeToken& GetLifeToken() const override {
    return CoreGame::GameBehaviour::GetLifeToken();
  }
  const std::string& InstanceUid() const override { return uid; }
  const std::string& CharacterName() const override { return name; }
  std::string SmallIconName() const override { return icon; }
  Engine::SceneObject& SceneNode() override { return GetSceneObject(); }
  IBM_Character* CharacterInteraction() override { return &interaction; }
  // The ready callback is dropped without being called, so a test must not wait for a task to
  // become ready on this character.
  void SetTask(const std::shared_ptr<GameModels::Base::Tasks::BM_Task>&,
               bool,
               ReadyCallback) override {}
  void SetFakeOrder(BM_Order_Fake&) override {}
  bool HudShowsOrderBubble() const override { return false; }
  void OnEnterArea() override {}
  void OnLeaveArea() override {}
  // The uid is also copied into `interaction`, since the level's goals are journalled by the
  // interaction's id: after Init with "u1", the spawner's goal reads "AlreadyInQueue u1" rather
  // than "AlreadyInQueue unset".
  void Init(const std::string& characterInstanceUid,
            Engine::SceneObject& hud,
            const std::string& characterName,
            const client_view_data::ViewData_Icons& iconsData) override {
    uid = characterInstanceUid;
    name = characterName;
    icon = iconsData.small_icon();
    interaction.uid = uid;
    SpawnNote("Init " + uid + " hud=" + hud.Name() + " name=" + name + " icon=" + icon);
  }
  void Enable() override { SpawnNote("Enable " + uid); }
  void Disable() override { SpawnNote("Disable " + uid); }
  void EnableControl() override { SpawnNote("EnableControl " + uid); }
  void DisableControl() override { SpawnNote("DisableControl " + uid); }
  bool IsLockedSpawnResource() const override { return lockedSpawnResource; }
  // Only stored, not journalled; the matching lines in the journal come from FakeController, so a
  // test checks this flag directly.
  void SetIsLockedSpawnResource(bool value) override { lockedSpawnResource = value; }
  CoreGame::IWeakEventArgs1<IV_Character*>& TaskTimeComeEvent() override { return taskTimeCome; }

  std::string uid;
  std::string name;
  std::string icon;
  bool lockedSpawnResource = false;
  // Must stay above `agent`: members are initialised in declaration order, and the agent's
  // initialiser uses this vector.
  std::vector<std::string> agentJournal;
  FakeNavigationAgent agent{agentJournal};
  FakeCharacter interaction;
  CoreGame::WeakEventArgs1<IV_Character*> taskTimeCome;
};

class RecordingSpawnLevel final : public IBM_CharacterSpawnLevel {
 public:
  void CreateGoal_ComeInsideAndMakeOrder(IBM_Character& c) override {
    SpawnNote("ComeInsideAndMakeOrder " + c.CharacterInstanceUid());
  }
  void CreateGoal_AlreadyInQueue(IBM_Character& c) override {
    SpawnNote("AlreadyInQueue " + c.CharacterInstanceUid());
  }
  void CreateGoal_EatOrGoAway_Forced(IBM_Character& c) override {
    SpawnNote("EatOrGoAway " + c.CharacterInstanceUid());
  }
  void CreateGoal_GoAway_Despawn(IBM_Character& c) override {
    SpawnNote("GoAway " + c.CharacterInstanceUid());
  }
  // The interaction type is ignored and an unlisted group counts as 0, whereas WatchEatingPlaces
  // throws for that same group.
  int32_t GetSpecificTypeInteractionsCount(eInteractionType, const std::string& group) override {
    auto at = eatingPlaces.find(group);
    return at != eatingPlaces.end() ? at->second : 0;
  }
  // One number for whichever group is asked, so a test cannot give two groups different counts
  // here.
  int32_t GetSpecificCharactersInsideCount(const std::string&) override { return customersInside; }
  void LetComeIn(IBM_Character& c, const std::string& group) override {
    SpawnNote("ComeIn " + c.CharacterInstanceUid() + " " + group);
  }
  // The lookup comes before AddListener, so a throw leaves no listener behind. The return value is
  // the count at this moment; editing `eatingPlaces` later notifies nobody, and the test has to
  // raise `eatingPlacesChanged` itself. That event is shared, so raising it reaches the watchers
  // of each group.
  int32_t WatchEatingPlaces(const std::string& group,
                            CoreGame::WeakCallbacksStorage& storage,
                            CoreGame::Callback<int32_t> changed) override {
    auto at = eatingPlaces.find(group);
    if (at == eatingPlaces.end())
      throw CoreGame::ArgumentException("No level area serves the user group '" + group + "'.");
    eatingPlacesChanged.AddListener(storage, std::move(changed));
    return at->second;
  }

  std::map<std::string, int32_t> eatingPlaces;
  int32_t customersInside = 0;
  CoreGame::WeakEventArgs1<int32_t> eatingPlacesChanged;
};

class FakeNames final : public GameModels::Base::Tasks::IUserNamesRandomizer {
 public:
  // The counter is shared by both groups: a woman and then a man get "woman_common name 1" and
  // "man_common name 2". A refused group throws before the increment and uses up no number.
  std::string GetRandomName(const std::string& group) override {
    if (group != "woman_common" && group != "man_common")
      throw CoreGame::NullReferenceException("Element with " + group + " not found.");
    return group + " name " + std::to_string(++count);
  }
  int count = 0;
};

// Locks are a running balance against `allowance`: with 100 allowed, LockToSpawn(3) leaves 97
// available and SpentFromSpawned(3) brings it back to 100, as `allowance` itself is not reduced.
// Nothing is clamped, so locking more than is available gives a negative answer.
class FakeController final : public ISpawnResourceController {
 public:
  int32_t AvailableToSpawn() const override { return allowance - locked; }
  void LockToSpawn(int32_t n) override {
    locked += n;
    SpawnNote("LockToSpawn " + std::to_string(n));
  }
  void SpentFromSpawned(int32_t n) override {
    locked -= n;
    SpawnNote("SpentFromSpawned " + std::to_string(n));
  }
  int32_t allowance = 100;
  int32_t locked = 0;
};

// The static local runs the registration once per process, however many fixtures are built. The
// registered name has to equal the "type" written into the character templates below.
inline void RegisterSpawnTestComponents() {
  static const bool once = [] {
    Engine::ComponentRegistry::Register<SpawnTestCharacter>("SpawnTest.Character");
    return true;
  }();
  (void)once;
}

// Needs a running test, because current_test_info() is null outside one. The process id and test
// name keep parallel runs apart, and the folder is emptied first in case an earlier process with
// the same id left one.
inline std::filesystem::path SpawnContentRoot() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  auto root =
      std::filesystem::temp_directory_path() /
      ("spawn_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
  std::filesystem::remove_all(root);
  // The parent folders are made first because an ofstream does not create them; the stream is a
  // temporary, so the text is flushed and closed by the end of the statement.
  auto write = [&](const std::string& relative, const std::string& text) {
    const auto path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  };
  for (const char* name : {"Ann", "Bob", "Cat", "Cook", "Waiter", "Story"})
    write(std::string("Prefabs/Characters/") + name + ".json",
          std::string(R"({ "name": ")") + name +
              R"(", "components": [ { "type": "SpawnTest.Character" } ] })");
  write("Prefabs/UI/Hud.json", R"({ "name": "Hud" })");
  write("Prefabs/Plain.json", R"({ "name": "Plain" })");
  return root;
}

class SpawnFixture : public ::testing::Test {
 protected:
  // The initialiser order carries the set-up: `root` writes the templates to disk before `rt` is
  // started on that folder. The component type is registered before a test can load a template
  // that names it.
  SpawnFixture() : root(SpawnContentRoot()), rt(root) {
    RegisterSpawnTestComponents();
    g_spawnJournal = &journal;
    Engine::Random::SetSource(&random);
    CoreGame::AppState::SetStateLoaded(false);
    // The default is a single group with two templates, so Ann and Bob are alternatives within it;
    // a test that needs several groups replaces `groups`.
    groups = MakeGroups({{"Prefabs/Characters/Ann", "Prefabs/Characters/Bob"}});
  }
  ~SpawnFixture() override {
    // This body runs before the members are destroyed, so the source is unhooked while `random`
    // still exists and the journal pointer is cleared before `rt` goes down.
    Engine::Random::SetSource(nullptr);
    CoreGame::AppState::SetStateLoaded(false);
    g_spawnJournal = nullptr;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  // Each inner list becomes one group, and the groups share the name type and icon. The name type
  // has to be one that FakeNames knows, or asking it for a name throws.
  static std::unique_ptr<BM_CharacterSpawn_UserGroupRandomizer> MakeGroups(
      std::initializer_list<std::vector<std::string>> templates) {
    client_view_data::ViewData_GeneratedCharacters data;
    for (const auto& names : templates) {
      auto* group = data.add_groups();
      group->set_nametypeid("woman_common");
      group->mutable_iconsdata()->set_small_icon("w_icon");
      for (const auto& n : names)
        group->add_prefabnames(n);
    }
    return std::make_unique<BM_CharacterSpawn_UserGroupRandomizer>(data);
  }
  // Personalized("Cook") gives the name "name_Cook", the template "Prefabs/Characters/Cook" and
  // the icon "icon_Cook". Only the six names written by SpawnContentRoot have a template behind
  // them.
  static client_view_data::ViewData_CharacterPersonalized Personalized(const std::string& prefab) {
    client_view_data::ViewData_CharacterPersonalized data;
    data.set_name("name_" + prefab);
    data.set_prefabname("Prefabs/Characters/" + prefab);
    data.mutable_iconsdata()->set_small_icon("icon_" + prefab);
    return data;
  }
  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }
  // The character of a spawn data, as the test component.
  static SpawnTestCharacter* Test(const BM_CharacterSpawnData& data) {
    // Null when the data has no character or when its view is another type.
    return dynamic_cast<SpawnTestCharacter*>(data.Character());
  }
  // Destroys the character (the go-away goal's success does this).
  void Leave(const BM_CharacterSpawnData& data) {
    // The data must still have its character, as the pointer is dereferenced unchecked.
    CoreGame::BaseUtils::Destroy(&data.Character()->SceneNode());
  }
  // Swapping empties the journal, so the next check sees only what happened after this call.
  std::vector<std::string> TakeJournal() {
    std::vector<std::string> out;
    out.swap(journal);
    return out;
  }

  std::vector<std::string> journal;  // outlives the run
  std::filesystem::path root;
  CoreGameTest::CoreTestRuntime rt;
  TestSupport::ScriptedRandom random;
  RecordingSpawnLevel level;
  FakeNames names;
  FakeController controller;
  std::unique_ptr<BM_CharacterSpawn_UserGroupRandomizer> groups;
  std::string hud = "Prefabs/UI/Hud";
};

}  // namespace SimTest
