/*
 * Checks how the level manager builds its character spawner from view data and when that spawner
 * fills its places. The fixture prepares a content root, scripted random draws and a level
 * component, then hands out view data that points into its own members, so a test can break one
 * entry and build again. One test follows builds that fail, by exception or by log. The other
 * follows a successful build through the loading event, a held-back step, a refill and the
 * clearing.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/app/AppState.h"
#include "core/logging/CapturingAppender.h"
#include "model/state/BM_Narrative.h"
#include "simulation/level/BM_CharacterSpawner.h"
#include "simulation/level/BM_LevelManager.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/simulation/support/SpawnFixture.h"

namespace {

using Strings = std::vector<std::string>;
using CharactersViewData = BM_LevelManager::CharactersViewData;

// The content root is made before the run that loads from it.
struct SpawnContent {
  std::filesystem::path root = SimTest::SpawnContentRoot();
};

// Bases are constructed in the order listed, so SpawnContent must stay first: ModelFixture
// receives root in its constructor and would otherwise read a path that does not exist yet.
class LevelManagerSpawningTest : protected SpawnContent, public ModelTest::ModelFixture {
 protected:
  LevelManagerSpawningTest() : ModelTest::ModelFixture(root) {
    SimTest::RegisterSpawnTestComponents();
    SimTest::g_spawnJournal = &journal;
    Engine::Random::SetSource(&random);
    // Thirty zeros are queued up front, so the random draws made during setup and spawning are
    // scripted.
    for (int i = 0; i < 30; ++i)
      random.Push(0);
    // App state is static and outlives a test; resetting it makes the spawner wait for the loading
    // event that the test raises itself.
    CoreGame::AppState::SetStateLoaded(false);
    Load();
    CreateModel();
    ApplyAndFlush(doc);
    level = &rt.Scenes().ActiveScene().CreateObject("level").AddComponent<BM_LevelManager>();
    level->InitOrders();
    level->spawnCharactersCooldown = 0.0f;  // a free place fills at the next step
    level->SetUserNamesRandomizer(std::make_unique<SimTest::FakeNames>());
    auto recording = std::make_unique<SimTest::RecordingSpawnLevel>();
    // The raw pointer is taken before the move, after which the level holds the object.
    spawnLevel = recording.get();
    level->SetSpawnLevel(std::move(recording));

    generated.add_groups()->add_prefabnames("Prefabs/Characters/Ann");
    generated.mutable_groups(0)->set_nametypeid("woman_common");
    specific.set_charactercooktypeid("Cook");
    specific.set_characterwaitertypeid("Waiter");
    specific.add_storycharacterstypeids("Nina");
    // Cook gets the name "name_Cook" and the prefab "Prefabs/Characters/Cook"; Nina alone differs,
    // with "Prefabs/Characters/Story".
    for (const char* id : {"Cook", "Waiter", "Nina"}) {
      auto& entry = personalized[id];
      entry.set_name(std::string("name_") + id);
      const std::string prefab = id == std::string("Nina") ? "Story" : id;
      entry.set_prefabname("Prefabs/Characters/" + prefab);
    }
  }
  // The globals are cleared first because journal and random are destroyed before the ModelFixture
  // base tears down. The error_code overload keeps a failed removal from throwing out of the
  // destructor.
  ~LevelManagerSpawningTest() override {
    Engine::Random::SetSource(nullptr);
    SimTest::g_spawnJournal = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  CharactersViewData Data() {
    CharactersViewData data;
    data.Generated = &generated;
    data.Specific = &specific;
    // An unknown id gives null, which the build turns into its "not found" error. Found entries
    // are pointers into the map, valid until that id is erased.
    data.FindPersonalized = [this](const std::string& id) {
      auto at = personalized.find(id);
      return at != personalized.end() ? &at->second : nullptr;
    };
    data.GlobalHudPrefabName = "Prefabs/UI/Hud";
    return data;
  }

  std::vector<std::string> journal;
  TestSupport::ScriptedRandom random;
  pdata::PDataGameBase doc;
  BM_LevelManager* level = nullptr;
  SimTest::RecordingSpawnLevel* spawnLevel = nullptr;
  client_view_data::ViewData_GeneratedCharacters generated;
  client_view_data::ViewData_SpecificCharactersData specific;
  std::map<std::string, client_view_data::ViewData_CharacterPersonalized> personalized;
};

TEST_F(LevelManagerSpawningTest, BuildingNamesWhatIsMissing) {
  personalized.erase("Waiter");
  try {
    level->InitCharacters(Data());
    ADD_FAILURE() << "no error";
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with Waiter not found.");
  }
  EXPECT_EQ(level->CharacterSpawner(), nullptr);

  // Indexing recreates the erased entry, so this build gets past the waiter and fails on the bad
  // template instead.
  personalized["Waiter"].set_prefabname("Prefabs/Characters/Waiter");
  generated.mutable_groups(0)->add_prefabnames("../../etc/passwd");
  try {
    level->InitCharacters(Data());
    ADD_FAILURE() << "no error";
  } catch (const CoreGame::ArgumentException& e) {
    EXPECT_NE(std::string(e.what()).find(
                  "The visitor template '../../etc/passwd' is not a resource path inside the "
                  "content root."),
              std::string::npos)
        << e.what();
  }

  // From the configs, which hold no character view data here: logged, no spawner.
  CoreGame::ScopedLogCapture capture;
  // Unlike the overload that takes data, this one catches the failure and logs it with its
  // exception.
  EXPECT_NO_THROW(level->InitCharacters());
  const auto log = capture.EventsOf("BM_LevelManager");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Msg(), "The level's characters were not built.");
  EXPECT_TRUE(log[0].hasException);
  EXPECT_EQ(level->CharacterSpawner(), nullptr);
}

TEST_F(LevelManagerSpawningTest, TheNarrativeFlagHoldsBackEverySpawnStep) {
  level->InitCharacters(Data());
  BM_CharacterSpawner* spawner = level->CharacterSpawner();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(IBM_CharacterSpawner::Instance(), spawner);
  EXPECT_EQ(GameModels::Base::Tasks::IUserNamesRandomizer::Instance(),
            level->UserNamesRandomizer());
  EXPECT_TRUE(spawner->StuffSpawnGroup().SpawnedDatas().empty());  // not before loading completes

  // Set before the event on purpose: the two staff members still appear with loading, while the
  // customer places exist but stay empty.
  Root().Narrative()->SetCustomersSpawnState(true);
  CoreGame::AppState::StatePreCompleteLoadingEvent().Invoke(nullptr);
  EXPECT_EQ(spawner->StuffSpawnGroup().SpawnedDatas().size(), 2u);
  EXPECT_EQ(spawner->CustomersSpawnGroup().AllSpawnDatas().size(),
            static_cast<size_t>(BM_LevelManager::cMaxCustomersOnScene));
  EXPECT_TRUE(spawner->CustomersSpawnGroup().SpawnedDatas().empty());

  BM_CharacterSpawnData& cook = *spawner->StuffSpawnGroup().AllSpawnDatas()[0];
  // With a zero cooldown the emptied place would refill at the next step, so only the flag can
  // explain it staying empty.
  CoreGame::BaseUtils::Destroy(&cook.Character()->SceneNode());
  rt.Frame();
  level->UpdateCharacters();
  EXPECT_FALSE(cook.IsSpawned());  // held back, staff included

  Root().Narrative()->SetCustomersSpawnState(false);
  // The same call with the flag lifted refills the place, in a single step.
  level->UpdateCharacters();
  EXPECT_TRUE(cook.IsSpawned());

  level->ClearCharacters();
  EXPECT_EQ(level->CharacterSpawner(), nullptr);
  EXPECT_EQ(IBM_CharacterSpawner::Instance(), nullptr);
  // The names serve the task details too: they stay until the level goes.
  EXPECT_EQ(GameModels::Base::Tasks::IUserNamesRandomizer::Instance(),
            level->UserNamesRandomizer());
}

}  // namespace
