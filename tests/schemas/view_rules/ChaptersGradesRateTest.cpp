/*
 * Checks lookups of grade, ability, chest and event views, then the cooldown between rate
 * requests. Missing grade levels give empty or default results, whereas missing abilities, chests
 * and configured events throw an exception. For the cooldown, the settings map is first turned
 * into a sorted list; a count then selects a wait from it, and that wait is compared with the time
 * since the stored attempt.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "engine/platform/Random.h"
#include "schemas/view_rules/ChestViewRules.h"
#include "schemas/view_rules/EventViewRules.h"
#include "schemas/view_rules/GradeCongratsRules.h"
#include "schemas/view_rules/RateRequestCooldown.h"

namespace {

using namespace ViewRules;

TEST(GradeCongratsTest, LookupsByTheLevelReached) {
  // The starting level is excluded and the reached one included: 4 to 7 covers 5, 6, 7.
  const auto range = AccountLevelsToAnnounce(4, 7);
  EXPECT_EQ(range.First, 5u);
  EXPECT_EQ(range.Count(), 3u);
  EXPECT_EQ(AccountLevelsToAnnounce(7, 7).Count(), 0u);
  // The count must hold the full 32-bit maximum without overflow.
  EXPECT_EQ(AccountLevelsToAnnounce(0, UINT32_MAX).Count(), uint64_t{UINT32_MAX});

  client_view_data::ViewData_LevelGrade levels;
  // operator[] creates the entry for level 5; level 6 is deliberately never touched, so it stays
  // absent.
  auto& five = (*levels.mutable_levels())[5];
  five.add_unlockeddecorationobject("lamp");
  five.add_unlockeddecorationobject("rug");
  five.add_unlockeddecorationobject("sofa");
  five.set_isunlocknewterritory(true);
  EXPECT_EQ(AccountGradeDecorations(levels, 5).size(), 3u);
  EXPECT_TRUE(AccountGradeDecorations(levels, 6).empty());
  // With three decorations and two slots, lamp and rug are shown in stored order and one remains
  // as Others.
  const auto split = PopupSlots(AccountGradeDecorations(levels, 5), 2);
  EXPECT_EQ(split.Shown, (std::vector<std::string>{"lamp", "rug"}));
  EXPECT_EQ(split.Others, 1u);

  client_view_data::ViewData_BeautyGrade beauty;
  (*beauty.mutable_beautygrades())[3].set_isunlocknewterritory(true);
  (*beauty.mutable_beautygrades())[4].add_unlockeddecorationobject("lamp");
  EXPECT_TRUE(ShowsNewTerritory(beauty, 3));
  EXPECT_FALSE(ShowsNewTerritory(beauty, 4));
  // A level without an entry answers false, just like an entry without the flag.
  EXPECT_FALSE(ShowsNewTerritory(beauty, 9));

  client_view_data::ViewDataFlowGradesCollection flow;
  (*flow.mutable_flowgrades())[2];
  (*flow.mutable_flowgrades())[3].add_unlockedenvobject("sofa");
  // Progress is expressed as 0 to 1. An existing grade gives 0, a level with no grade gives 1.
  EXPECT_EQ(FlowLevelProgressPercent(FlowGradeOf(flow, 2)), 0.0f);
  EXPECT_EQ(FlowLevelProgressPercent(FlowGradeOf(flow, 8)), 1.0f);
  EXPECT_EQ(FlowLevelRewards(FlowGradeOf(flow, 2)).envobjects_size(), 0);
  const auto rewards = FlowLevelRewards(FlowGradeOf(flow, 3));
  ASSERT_EQ(rewards.envobjects_size(), 1);
  EXPECT_EQ(rewards.envobjects(0).envobjtypeid(), "sofa");
  // The reward names the object but leaves its count at the default 0.
  EXPECT_EQ(rewards.envobjects(0).count(), 0u);

  client_view_data::ViewData_Abilities abilities;
  try {
    FindAbility(abilities, "fast_cook");
    // Reached only when the lookup did not throw. Catching by hand lets the test compare the
    // message, which must contain the requested id.
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with fast_cook not found.");
  }
}

TEST(ChestAndEventViewTest, RequiredEntries) {
  client_view_data::ViewDataChestsCollection chests;
  (*chests.mutable_chestsdata())["daily"].set_prefab("chest");
  EXPECT_EQ(FindChestView(chests, "daily").prefab(), "chest");
  // An entry with a prefab but no icons passes the lookup and fails the icon check, so the two
  // calls guard different things.
  EXPECT_THROW(RequireChestIcons(FindChestView(chests, "daily"), "daily"),
               CoreGame::NullReferenceException);
  EXPECT_THROW(FindChestView(chests, "weekly"), CoreGame::NullReferenceException);

  client_view_data::ViewDataEventsCollection events;
  (*events.mutable_eventsdata())["fest"];
  // A missing decoration is allowed and reported as null, while a missing event view is not.
  EXPECT_EQ(AreaDecoration(FindEventView(events, "fest")), nullptr);
  config_game::ConfigEventTypes config;
  (*config.mutable_eventtypes())["fest"];
  // Each configured event type needs a view. The later fair entry exists only in the config, which
  // is what makes the second check throw.
  EXPECT_NO_THROW(CheckEventViews(events, config));
  (*config.mutable_eventtypes())["fair"];
  try {
    CheckEventViews(events, config);
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with fair not found.");
  }
}

// Input count and forced flag for one lookup, with the wait in seconds it must give.
struct CooldownCase {
  int64_t count;
  bool forced;
  uint32_t wait;
};

TEST(RateRequestCooldownTest, GreatestKeyNotAboveTheCount) {
  client_view_data::RateRequestSettings settings;
  (*settings.mutable_cooldownperiods())[3].set_cooldownperiod(600);
  (*settings.mutable_cooldownperiods())[1].set_cooldownperiod(60);
  // Map iteration order is unspecified in protobuf, so the list is sorted before the lookup by
  // greatest key; key 1 must come first although 3 was inserted first.
  const auto periods = SortedCooldownPeriods(settings);
  ASSERT_EQ(periods.front().first, 1u);
  // Keys 1 and 3 divide the counts: 1 and 2 wait 60 seconds, 3 and above wait 600. A forced
  // request waits 0, as do counts 0 and -2, which lie below the first key.
  const CooldownCase cases[] = {{0, false, 0},   {1, false, 60}, {2, false, 60}, {3, false, 600},
                                {5, false, 600}, {5, true, 0},   {-2, false, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(CooldownWaitSeconds(periods, c.count, c.forced), c.wait) << c.count;
  // Without configured periods there is no wait.
  EXPECT_EQ(CooldownWaitSeconds({}, 5, false), 0u);

  // A key 0 entry serves the counts below the next key, never a count of 0.
  client_view_data::RateRequestSettings fromZero;
  (*fromZero.mutable_cooldownperiods())[0].set_cooldownperiod(5);
  (*fromZero.mutable_cooldownperiods())[3].set_cooldownperiod(0);
  const auto zero = SortedCooldownPeriods(fromZero);
  EXPECT_EQ(CooldownWaitSeconds(zero, 0, false), 0u);
  EXPECT_EQ(CooldownWaitSeconds(zero, 1, false), 5u);
  EXPECT_EQ(CooldownWaitSeconds(zero, 2, false), 5u);
  EXPECT_EQ(CooldownWaitSeconds(zero, 3, false), 0u);  // a period of 0 lets it show at once
  // No time has passed between 100 and 100, so only the zero wait makes this true.
  EXPECT_TRUE(IsCooldownOver(zero, 3, false, 100, 100));
}

TEST(RateRequestCooldownTest, StoredTimesAndTheWait) {
  // Chosen so that one more minute crosses midnight, the leap day and the month end together.
  const auto t = ParseRateAttemptTime("2024-02-29 23:59:30");
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(FormatRateAttemptTime(*t), "2024-02-29 23:59:30");
  EXPECT_EQ(FormatRateAttemptTime(*t + 60), "2024-03-01 00:00:30");
  // The parser is strict about both calendar and layout: 2023 has no 29 February, and the
  // separator, the four-digit year and the hour range are all checked.
  EXPECT_FALSE(ParseRateAttemptTime("2023-02-29 10:00:00").has_value());
  EXPECT_FALSE(ParseRateAttemptTime("2024-02-28T10:00:00").has_value());
  EXPECT_FALSE(ParseRateAttemptTime("24-02-28 10:00:00").has_value());
  EXPECT_FALSE(ParseRateAttemptTime("2024-02-28 24:00:00").has_value());

  const CooldownPeriods periods = {{1, 60}};
  // Elapsed time must reach the wait: 59 seconds fails, 60 passes.
  EXPECT_FALSE(IsCooldownOver(periods, 1, false, *t, *t + 59));
  EXPECT_TRUE(IsCooldownOver(periods, 1, false, *t, *t + 60));
  EXPECT_TRUE(IsCooldownOver(periods, 1, true, *t, *t));
  // No stored attempt means no cooldown, even at time 0.
  EXPECT_TRUE(IsCooldownOver(periods, 1, false, std::nullopt, 0));

  client_view_data::RateRequestSettings settings;
  settings.set_goodratingthreshold(4);
  // One below the threshold of 4 is not a good rating.
  EXPECT_TRUE(IsGoodRating(settings, 4));
  EXPECT_FALSE(IsGoodRating(settings, 3));
}

}  // namespace
