#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "simulation/characters/VisitorTemplatePicker.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using ViewRules::VisitorTemplatePicker;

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

TEST(VisitorTemplatePicker, FreeTemplatesFirstThenTheFollowingGroups) {
  VisitorTemplatePicker picker(Groups({{"w1", "w2"}, {}, {"m1"}}));
  ScriptedRandom random({0, 1, /**/ 0, 0, /**/ 1, 0, /**/ 0, 1, 0});
  auto a = picker.Pick(random);  // group 0, second free name
  EXPECT_EQ(a.GroupIndex, 0u);
  EXPECT_EQ(*a.PrefabName, "w2");
  auto b = picker.Pick(random);  // group 0, the one left
  EXPECT_EQ(*b.PrefabName, "w1");
  auto c = picker.Pick(random);  // group 1 is empty, group 2 follows
  EXPECT_EQ(c.GroupIndex, 2u);
  EXPECT_EQ(*c.PrefabName, "m1");
  EXPECT_EQ(c.Group->nametypeid(), "woman_common");
  // All used: after the first draw finds nothing free, a group is drawn
  // among those that hold templates (0 and 2), then a template of it.
  auto d = picker.Pick(random);
  EXPECT_EQ(d.GroupIndex, 2u);
  EXPECT_EQ(*d.PrefabName, "m1");
  EXPECT_TRUE(random.Exhausted());
}

TEST(VisitorTemplatePicker, SearchWrapsAfterTheLastGroup) {
  VisitorTemplatePicker picker(Groups({{"w1"}, {"m1"}}));
  ScriptedRandom random({1, 0, /**/ 1, 0});
  EXPECT_EQ(*picker.Pick(random).PrefabName, "m1");
  auto next = picker.Pick(random);  // group 1 full: wraps to group 0
  EXPECT_EQ(next.GroupIndex, 0u);
  EXPECT_EQ(*next.PrefabName, "w1");
}

TEST(VisitorTemplatePicker, ReleaseFreesTheUsedPosition) {
  VisitorTemplatePicker picker(Groups({{"w", "w", "x"}}));
  ScriptedRandom random({0, 1, /**/ 0, 0, /**/ 0, 0});
  EXPECT_EQ(picker.Pick(random).TemplateIndex, 1u);
  EXPECT_EQ(picker.FreeCount(0), 2u);
  // The name stands twice; the copy in use is freed, not the first one.
  picker.Release(0, "w");
  EXPECT_EQ(picker.FreeCount(0), 3u);
  picker.Release(0, "w");  // nothing in use any more
  picker.Release(5, "w");  // unknown group
  EXPECT_EQ(picker.FreeCount(0), 3u);
  EXPECT_EQ(picker.Pick(random).TemplateIndex, 0u);
  picker.Release(0, "w");
  EXPECT_EQ(picker.Pick(random).TemplateIndex, 0u);
}

TEST(VisitorTemplatePicker, NoTemplatesAtAllIsAnError) {
  ScriptedRandom random({0});
  VisitorTemplatePicker empty(Groups({}));
  EXPECT_THROW(empty.Pick(random), CoreGame::InvalidOperationException);
  VisitorTemplatePicker hollow(Groups({{}}));
  EXPECT_THROW(hollow.Pick(random), CoreGame::InvalidOperationException);
}

}  // namespace
