/*
 * Exercises the rules of timed events: when an event runs and rotates out, how far its score lifts
 * the stage level, which stage reward may be claimed next, and how events are looked up. Most
 * tests build an EventType in memory and pass it to free functions together with a fake player
 * holding tokens. The last one starts from payload bytes, because the order of ids comes from the
 * payload and not from the parsed map.
 */
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "engine/platform/Clock.h"
#include "rules/commerce/EventRules.h"
#include "tests/schemas/config_rules/CommerceTestDoubles.h"
#include "tests/support/FakePriceHolder.h"

namespace {

using FakePlayer = TestSupport::FakePriceHolder;
using config_game::ConfigEventTypes;
using config_game::EventType;
using config_game::StageType;

// Stage i requires `score` of "event_score" (an absent condition when
// score is nullopt, an empty one when 0).
EventType Event(const std::vector<std::optional<uint32_t>>& thresholds) {
  EventType e;
  for (const auto& score : thresholds) {
    StageType* stage = e.add_stagetypes();
    // Leaves the condition absent, which a stage walk can never pass.
    if (!score)
      continue;
    // Creates the condition even when nothing is put into it. This has to come before the check
    // for 0, since a present but empty condition is met by any player.
    auto* condition = stage->mutable_requiredcondition();
    if (*score == 0)
      continue;
    auto* t = condition->add_tokens();
    t->set_tokentypeid("event_score");
    t->set_count(*score);
  }
  return e;
}

TEST(EventRules, TimesAddDurationAndCooldownToTheStart) {
  EventType e;
  e.set_duration(3600);
  e.set_cooldowntime(600);
  const auto t = ConfigRules::OpenedEventTimes(e, 1'000'000);
  EXPECT_EQ(t.StartTime, 1'000'000u);
  EXPECT_EQ(t.FinishTime, 1'003'600u);
  // Finish is 1'000'000 + 3600 and rotate adds the cooldown of 600 to that. Each end is exclusive:
  // at the finish second the event no longer runs but stays in rotation, and at the rotate second
  // it leaves that too.
  EXPECT_EQ(t.RotateTime, 1'004'200u);
  EXPECT_TRUE(ConfigRules::IsEventRunning(t, 1'003'599));
  EXPECT_FALSE(ConfigRules::IsEventRunning(t, 1'003'600));
  EXPECT_TRUE(ConfigRules::IsEventInRotation(t, 1'003'600));
  EXPECT_TRUE(ConfigRules::IsEventInRotation(t, 1'004'199));
  EXPECT_FALSE(ConfigRules::IsEventInRotation(t, 1'004'200));
  // The clock counts milliseconds and is cut down to whole seconds, so 1'004'199'999 still reads
  // as second 1'004'199.
  Engine::ManualClock clock(1'004'199'999);
  EXPECT_TRUE(ConfigRules::IsEventInRotation(t, clock));
  clock.SetUtcNowMs(1'004'200'000);
  EXPECT_FALSE(ConfigRules::IsEventInRotation(t, clock));
  EXPECT_FALSE(ConfigRules::IsEventRunning(t, clock));
}

TEST(EventRules, TimesPastThe32BitRangeHoldAtItsEndInsteadOfWrapping) {
  EventType e;
  e.set_duration(std::numeric_limits<uint32_t>::max());
  e.set_cooldowntime(std::numeric_limits<uint32_t>::max());
  // Wrapping would put the finish at 3'999'999'999, one second before the start, and the event
  // would be over as soon as it opened.
  const auto t = ConfigRules::OpenedEventTimes(e, 4'000'000'000u);
  EXPECT_EQ(t.FinishTime, std::numeric_limits<uint32_t>::max());
  EXPECT_EQ(t.RotateTime, std::numeric_limits<uint32_t>::max());
  // Rotation also covers the time in which the event is still running.
  EXPECT_TRUE(ConfigRules::IsEventInRotation(t, 4'000'000'001));
}

TEST(EventRules, StageWalkFollowsAnUnbrokenRunOfMetConditions) {
  struct Case {
    std::vector<std::optional<uint32_t>> thresholds;
    uint32_t current;
    uint64_t score;
    uint32_t raised;
  };
  // In the first row a score of 25 meets 0, 10 and 20 and stops at 30, giving level 2. An unmet
  // stage ends the walk, so later stages are not looked at.
  const std::vector<Case> cases = {
      {{0, 10, 20, 30}, 0, 25, 2},         // stages 0..2 met
      {{0, 10, 20, 30}, 0, 5, 0},          // stage 1 not met
      {{0, 10, 20, 30}, 0, 1000, 3},       // all met: the last stage
      {{std::nullopt, 0, 0}, 0, 1000, 0},  // stage 0 without condition: never advances
      {{0, std::nullopt, 0}, 0, 1000, 0},  // a stage without condition, nor any after it
      {{0, 10, 20}, 2, 0, 2},              // the level never falls
      {{0, 10, 20}, 1, 25, 2},             // the walk starts at the current stage
      {{0, 10}, 7, 1000, 7},               // a level past the last stage stays
      {{}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    FakePlayer player;
    player.tokens["event_score"] = c.score;
    EXPECT_EQ(ConfigRules::RaisedStageLevel(Event(c.thresholds), c.current, player), c.raised)
        << "current " << c.current << " score " << c.score;
  }
}

TEST(EventRules, StageClaimsGoOneStageAtATime) {
  EventType e = Event({0, 10, 20, 30});
  // Claims start at the stage after the last claimed one, so even a player who has claimed nothing
  // begins at stage 1.
  e.mutable_stagetypes(0)->mutable_reward()->set_rewardgrouptypeid(100);  // never paid
  e.mutable_stagetypes(1)->mutable_reward()->set_rewardgrouptypeid(101);
  e.mutable_stagetypes(3)->mutable_reward()->set_rewardgrouptypeid(103);

  // The arguments are the last claimed stage and the reached one. With 0 claimed and 3 reached the
  // answer is stage 1, and the caller has to claim again for the rest.
  auto claim = ConfigRules::NextStageClaim(e, 0, 3);
  ASSERT_TRUE(claim);
  EXPECT_EQ(claim->Stage, 1u);
  ASSERT_NE(claim->Reward, nullptr);
  EXPECT_EQ(claim->Reward->rewardgrouptypeid(), 101u);
  claim = ConfigRules::NextStageClaim(e, 1, 3);
  ASSERT_TRUE(claim);
  EXPECT_EQ(claim->Stage, 2u);
  // A stage without a reward still yields a claim; otherwise the player would be stuck before
  // stage 3, which does pay.
  EXPECT_EQ(claim->Reward, nullptr);  // advances and pays nothing
  EXPECT_FALSE(ConfigRules::NextStageClaim(e, 2, 2));
  EXPECT_FALSE(ConfigRules::NextStageClaim(e, 3, 3));
  EXPECT_FALSE(ConfigRules::NextStageClaim(e, 0, 0));
  // Adding 1 to this value would wrap to 0, which must not come out as a claim for stage 0.
  EXPECT_FALSE(ConfigRules::NextStageClaim(e, std::numeric_limits<uint32_t>::max(), 3));

  EXPECT_EQ(ConfigRules::StageScoreThreshold(e.stagetypes(2)), 20u);
  // A condition without tokens has no threshold, which is reported as nullopt and not as 0.
  EXPECT_EQ(ConfigRules::StageScoreThreshold(e.stagetypes(0)), std::nullopt);
}

TEST(EventRules, AffectedAreasAndRequiredSimpleTokens) {
  EventType e;
  auto add = [&](const char* area, const char* preset) {
    auto* a = e.add_affectedareas();
    a->set_areatypeid(area);
    a->set_presettypeid(preset);
  };
  EXPECT_EQ(ConfigRules::HomeArea(e), nullptr);
  add("hall", "hall_halloween");
  add("kitchen", "kitchen_halloween");
  add("hall", "hall_other");
  // The area hall is listed twice and the first entry wins. The home area is likewise the first in
  // the list, or null when the list is empty.
  EXPECT_EQ(ConfigRules::FindAffectedArea(e, "hall")->presettypeid(), "hall_halloween");
  EXPECT_EQ(ConfigRules::FindAffectedArea(e, "terrace"), nullptr);
  EXPECT_EQ(ConfigRules::HomeArea(e)->areatypeid(), "hall");

  FakePlayer player;
  EXPECT_TRUE(ConfigRules::HasEventRequiredSimpleTokens(e, player));
  e.add_requiredsimpletokens("a");
  e.add_requiredsimpletokens("b");
  player.simpleTokens.insert("a");
  // All the listed tokens are needed; holding one of two is not enough. An empty list is satisfied
  // by anyone.
  EXPECT_FALSE(ConfigRules::HasEventRequiredSimpleTokens(e, player));
  player.simpleTokens.insert("b");
  EXPECT_TRUE(ConfigRules::HasEventRequiredSimpleTokens(e, player));
}

TEST(EventTable, WalksIdsInThePayloadsOrderAndFindsByKey) {
  // EventTypes {"zeta": {Duration 5}}, {"alpha": {}}, {"zeta": {Duration 7}}.
  const std::string payload =
      CommerceTest::Bytes({0x0A, 10, 0x0A, 4, 'z', 'e', 't', 'a', 0x12, 2,    0x28, 5,  //
                           0x0A, 9,  0x0A, 5, 'a', 'l', 'p', 'h', 'a',  0x12, 0,        //
                           0x0A, 10, 0x0A, 4, 'z', 'e', 't', 'a', 0x12, 2,    0x28, 7});
  const auto loaded = ConfigRules::LoadEventsPayload(payload);
  EXPECT_EQ(loaded.Index.Ids(), (std::vector<std::string>{"zeta", "alpha"}));
  EXPECT_EQ(loaded.Index.Find("zeta").duration(), 7u);  // the later value, at the first key's place
  EXPECT_EQ(loaded.Index.TryFind("beta"), nullptr);
  try {
    loaded.Index.Find("beta");
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with beta not found.");
  }

  // Built from the parsed config alone, the table knows no payload order and falls back to sorted
  // ids.
  const ConfigRules::EventTable sorted(*loaded.Config);
  EXPECT_EQ(sorted.Ids(), (std::vector<std::string>{"alpha", "zeta"}));

  try {
    ConfigRules::LoadEventsPayload(std::string("\x0A\x7F", 2));
    FAIL();
  } catch (const ConfigRules::CommercePayloadException& e) {
    EXPECT_STREQ(e.what(), "Error in parsing binary stream data for config 'events'.");
  }
}

}  // namespace
