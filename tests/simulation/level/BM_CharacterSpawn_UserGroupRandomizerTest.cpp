#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "simulation/level/BM_CharacterSpawn_UserGroupRandomizer.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using TestSupport::ScriptedRandom;

client_view_data::ViewData_GeneratedCharacters Groups(
    std::initializer_list<std::vector<std::string>> groups) {
  client_view_data::ViewData_GeneratedCharacters out;
  for (const auto& names : groups) {
    auto* g = out.add_groups();
    g->set_nametypeid("woman_common");
    for (const auto& n : names)
      g->add_prefabnames(n);
  }
  return out;
}

TEST(BM_CharacterSpawn_UserGroupRandomizer, FreeTemplatesFirstThenTheFollowingGroups) {
  BM_CharacterSpawn_UserGroupRandomizer picker(Groups({{"w1", "w2"}, {}, {"m1"}}));
  ScriptedRandom random({0, 1, /**/ 0, 0, /**/ 1, 0, /**/ 0, 1, 0});
  auto a = picker.GenerateData(random);  // group 0, second free name
  EXPECT_EQ(a.GroupIndex, 0u);
  EXPECT_EQ(*a.PrefabName, "w2");
  auto b = picker.GenerateData(random);  // group 0, the one left
  EXPECT_EQ(*b.PrefabName, "w1");
  auto c = picker.GenerateData(random);  // group 1 is empty, group 2 follows
  EXPECT_EQ(c.GroupIndex, 2u);
  EXPECT_EQ(*c.PrefabName, "m1");
  EXPECT_EQ(c.Group->nametypeid(), "woman_common");
  // All used: after the first draw finds nothing free, a group is drawn
  // among those that hold templates (0 and 2), then a template of it.
  auto d = picker.GenerateData(random);
  EXPECT_EQ(d.GroupIndex, 2u);
  EXPECT_EQ(*d.PrefabName, "m1");
  EXPECT_TRUE(random.Exhausted());
}

TEST(BM_CharacterSpawn_UserGroupRandomizer, SearchWrapsAfterTheLastGroup) {
  BM_CharacterSpawn_UserGroupRandomizer picker(Groups({{"w1"}, {"m1"}}));
  ScriptedRandom random({1, 0, /**/ 1, 0});
  EXPECT_EQ(*picker.GenerateData(random).PrefabName, "m1");
  auto next = picker.GenerateData(random);  // group 1 full: wraps to group 0
  EXPECT_EQ(next.GroupIndex, 0u);
  EXPECT_EQ(*next.PrefabName, "w1");
}

TEST(BM_CharacterSpawn_UserGroupRandomizer, ReleaseFreesTheUsedPosition) {
  BM_CharacterSpawn_UserGroupRandomizer picker(Groups({{"w", "w", "x"}}));
  ScriptedRandom random({0, 1, /**/ 0, 0, /**/ 0, 0});
  EXPECT_EQ(picker.GenerateData(random).TemplateIndex, 1u);
  EXPECT_EQ(picker.FreeCount(0), 2u);
  // The name stands twice; the copy in use is freed, not the first one.
  picker.ReleaseData(0, "w");
  EXPECT_EQ(picker.FreeCount(0), 3u);
  picker.ReleaseData(0, "w");  // nothing in use any more
  picker.ReleaseData(5, "w");  // unknown group
  EXPECT_EQ(picker.FreeCount(0), 3u);
  EXPECT_EQ(picker.GenerateData(random).TemplateIndex, 0u);
  picker.ReleaseData(0, "w");
  EXPECT_EQ(picker.GenerateData(random).TemplateIndex, 0u);
}

TEST(BM_CharacterSpawn_UserGroupRandomizer, NoTemplatesAtAllIsAnError) {
  ScriptedRandom random({0});
  BM_CharacterSpawn_UserGroupRandomizer empty(Groups({}));
  EXPECT_THROW(empty.GenerateData(random), CoreGame::InvalidOperationException);
  BM_CharacterSpawn_UserGroupRandomizer hollow(Groups({{}}));
  EXPECT_THROW(hollow.GenerateData(random), CoreGame::InvalidOperationException);
}

}  // namespace
