// Visitor names from the localisation's name groups, and the level
// manager's installing them for the task details.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_characters.pb.h"

#include "core/Exceptions.h"
#include "engine/platform/Random.h"
#include "model/tasks/IUserNamesRandomizer.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "simulation/level/BM_CharacterSpawn_NameRandomizer.h"
#include "simulation/level/BM_LevelManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/shell/support/ConfigPayloads.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using GameModels::Base::Tasks::IUserNamesRandomizer;

// Each test gets its own localisation table and its own scripted draws, both installed globally.
// The table holds two complete groups and two that each lack one half, so the failure cases need
// no extra data.
class NameRandomizerTest : public ::testing::Test {
 protected:
  NameRandomizerTest() {
    // The members are built before this body runs, so the addresses handed to the global setters
    // here and below already point to live objects.
    Localization::LocalizationPackage::SetCurrent(&package);
    package.GlobalSources()[0]->ImportCSV(
        "Key,Type,Desc,English [en]\n"
        "woman_common_NAME_0,Text,,Anna\n"
        "woman_common_NAME_1,Text,,Berit\n"
        "woman_common_SURNAME_0,Text,,Berg\n"
        "woman_common_SURNAME_1,Text,,Dahl\n"
        "woman_common_SURNAME_2,Text,,Eng\n"
        "man_common_NAME_0,Text,,Carl\n"
        "man_common_SURNAME_0,Text,,Falk\n"
        "no_surname_NAME_0,Text,,Dora\n"
        "no_name_SURNAME_0,Text,,Gran\n");
    Kelvra::Game::LocalizationManager::Init("en");
    Engine::Random::SetSource(&draws);
  }
  // The body runs before the members are destroyed, so both globals are cleared while the objects
  // they point to still exist. Without this, the next user of either global would reach a dead
  // fixture.
  ~NameRandomizerTest() override {
    Engine::Random::SetSource(nullptr);
    Localization::LocalizationPackage::SetCurrent(nullptr);
  }

  Localization::LocalizationPackage package;
  TestSupport::ScriptedRandom draws;
};

TEST_F(NameRandomizerTest, FirstNamesAreDrawnAndSurnamesDealtFromTheShuffledList) {
  // The shuffle of three surnames: position 2 swaps with 0, then 1 stays.
  draws.Push(0);
  draws.Push(1);
  BM_CharacterSpawn_NameRandomizer names({"woman_common"});
  ASSERT_EQ(names.NameGroupInfos().size(), 1u);
  EXPECT_EQ(names.NameGroupInfos()[0].nameList,
            (std::vector<std::string>{"woman_common_NAME_0", "woman_common_NAME_1"}));
  // The keys start as 0, 1, 2; the swap of the ends gives 2, 1, 0, and the second draw leaves the
  // middle in place. The first names above keep their table order, since only surnames are
  // shuffled.
  EXPECT_EQ(names.NameGroupInfos()[0].surnameList,
            (std::vector<std::string>{"woman_common_SURNAME_2", "woman_common_SURNAME_1",
                                      "woman_common_SURNAME_0"}));
  // Surnames follow the shuffled list: Eng, Dahl, Berg, then Eng again. The fourth name shows that
  // the list restarts in the same order.
  const std::vector<std::string> expected{"Berit Eng", "Anna Dahl", "Anna Berg", "Berit Eng"};
  for (const std::string& name : expected) {
    // The draw is worked out from the expected name: 0 picks NAME_0, Anna, and 1 picks NAME_1,
    // Berit. One draw is queued per name, so a new shuffle when the surnames run out would find
    // too few.
    draws.Push(name.rfind("Anna", 0) == 0 ? 0 : 1);
    EXPECT_EQ(names.GetRandomName("woman_common"), name);
    EXPECT_EQ(draws.LastMaxExclusive(), 2);  // uniform over the two first names
  }
  EXPECT_TRUE(draws.Exhausted());
}

TEST_F(NameRandomizerTest, AGroupNotGivenAtConstructionIsReadWhenFirstAskedFor) {
  draws.Push(0);  // the name; one surname needs no shuffle draw
  BM_CharacterSpawn_NameRandomizer names({});
  EXPECT_EQ(names.GenerateName("man_common"), "Carl Falk");
  // The group read on demand is kept in the same list as those given at construction.
  EXPECT_EQ(names.NameGroupInfos().size(), 1u);
}

TEST_F(NameRandomizerTest, AGroupWithoutANameOrASurnameIsAnErrorNamingIt) {
  struct Case {
    const char* group;
    const char* message;
  };
  // The name is checked before the surname, so 'unknown', which has neither, is reported for its
  // missing name. The key in each message is the one with index 0, where the reading of a list
  // begins.
  const Case cases[] = {
      {"no_surname", "The name group 'no_surname' has no surname (no_surname_SURNAME_0)."},
      {"no_name", "The name group 'no_name' has no name (no_name_NAME_0)."},
      {"unknown", "The name group 'unknown' has no name (unknown_NAME_0)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    // Only the expected exception type is caught; another type would leave the loop and fail the
    // test.
    try {
      BM_CharacterSpawn_NameRandomizer names({c.group});
      ADD_FAILURE() << "no error";
    } catch (const CoreGame::NullReferenceException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // Construction without groups must succeed here, so the throw expected next can only come from
    // the request itself.
    BM_CharacterSpawn_NameRandomizer lazy({});
    EXPECT_THROW(lazy.GenerateName(c.group), CoreGame::NullReferenceException);
  }
}

TEST_F(NameRandomizerTest, TheLevelManagerServesTheViewDataGroupsToTheTaskDetails) {
  CoreGameTest::CoreTestRuntime rt;
  client_view_data::ViewDataCharactersCollection characters;
  auto& generated = *characters.mutable_generatedcharactersdata();
  for (const char* group : {"man_common", "woman_common", "man_common"})
    generated.add_groups()->set_nametypeid(group);
  CoreGameImpl::ClientConfigsAccessor::CreateInstance().Init(
      ShellTest::CacheList{{8, ShellTest::Record(characters.SerializeAsString())}});
  // man_common was added twice but is listed once, at the place where it first appeared.
  EXPECT_EQ(BM_CharacterSpawn_NameRandomizer::ViewDataNameGroups(),
            (std::vector<std::string>{"man_common", "woman_common"}));

  Engine::SceneObject& node = rt.Scenes().ActiveScene().CreateObject("level");
  BM_LevelManager& level = node.AddComponent<BM_LevelManager>();
  // man_common has a single surname and takes no draw, so both zeros go to the three surnames of
  // woman_common.
  draws.Push(0);
  draws.Push(0);  // woman_common's shuffle
  level.InitNamesRandomizer();
  ASSERT_NE(level.UserNamesRandomizer(), nullptr);
  EXPECT_EQ(IUserNamesRandomizer::Instance(), level.UserNamesRandomizer());
  auto* names = dynamic_cast<BM_CharacterSpawn_NameRandomizer*>(level.UserNamesRandomizer());
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->NameGroupInfos().size(), 2u);
  draws.Push(0);
  EXPECT_EQ(IUserNamesRandomizer::Instance()->GetRandomName("man_common"), "Carl Falk");

  // Removing the node ends the level manager, and the global instance has to be cleared with it,
  // or callers would keep a pointer to a destroyed randomizer.
  rt.Scenes().DestroyImmediate(node);
  EXPECT_EQ(IUserNamesRandomizer::Instance(), nullptr);
}

}  // namespace
