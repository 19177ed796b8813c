/*
 * Runs the view rules for chapters, grades, chests, events and rate requests against small
 * hand-built protobuf messages. The chapter tests share a fixture whose satisfied tokens live in a
 * set: a test inserts a token, evaluates again and sees the part or chapter move on. The other
 * tests look entries up by level or id, separating lookups where absence is an ordinary result
 * from those where it throws, and then check the rate cooldown by count and by elapsed time.
 * Chapter and part indices are zero-based, while the numbers in texts and type ids start at one.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "engine/Random.h"
#include "schemas/view_rules/ChapterProgress.h"
#include "schemas/view_rules/ChestViewRules.h"
#include "schemas/view_rules/EventViewRules.h"
#include "schemas/view_rules/GradeCongratsRules.h"
#include "schemas/view_rules/RateRequestCooldown.h"

namespace {

using namespace ViewRules;

// Holds the chapter list and the satisfied tokens that a test edits between calls. GoogleTest
// builds a new fixture object per test, so neither carries over.
class ChapterProgressTest : public ::testing::Test {
 protected:
  // Appends a chapter with one part per inner list, each part requiring the tokens in its list.
  // The sofa entry matters: a chapter that unlocks no objects counts as a placeholder and loses
  // its progress text and button. The returned pointer is owned by data.
  client_view_data::ViewData_Chapter* AddChapter(
      std::initializer_list<std::initializer_list<const char*>> parts) {
    auto* c = data.add_chapters();
    c->add_unlocked_envobjects("sofa");
    for (auto tokens : parts) {
      auto* p = c->add_parts();
      for (const char* t : tokens)
        p->add_simpletokensforcomplete(t);
    }
    return c;
  }
  // The predicate captures this, so tokens inserted later are seen without building a new one, but
  // it must not outlive the fixture. The view is copied into a string because this std::set cannot
  // look up a string_view directly.
  IsSimpleTokenSet IsSet() {
    return [this](std::string_view t) { return set.contains(std::string(t)); };
  }
  client_view_data::ViewData_ChaptersData data;
  std::set<std::string> set;
};

TEST_F(ChapterProgressTest, EvaluationSkipsCompletePartsAndChapters) {
  AddChapter({});                  // no parts: completed at once
  AddChapter({{"a"}, {}, {"b"}});  // the empty part completes at once
  EXPECT_TRUE(EvaluateChapter(data.chapters(0), IsSet()).Completed);
  set.insert("a");
  // With a present, part 0 is complete and part 1 asks for nothing, so evaluation stops at part 2,
  // which still waits for b.
  const auto s = EvaluateChapter(data.chapters(1), IsSet());
  EXPECT_FALSE(s.Completed);
  EXPECT_EQ(s.CurrentPart, 2);
  // Chapter 0 has no parts and is passed over, which makes chapter 1 the active one.
  EXPECT_EQ(FindActiveChapter(data, IsSet()), 1);
  set.insert("b");
  const auto done = EvaluateChapter(data.chapters(1), IsSet());
  EXPECT_TRUE(done.Completed);
  // A completed chapter keeps the index of its last part, 2 here, rather than one past the end.
  EXPECT_EQ(done.CurrentPart, 2);
  EXPECT_EQ(FindActiveChapter(data, IsSet()), -1);
  // With no active chapter (-1) the list starts at the last of the two chapters, index 1. An empty
  // list has no valid index and gives -1.
  EXPECT_EQ(ChapterListStartIndex(data, -1), 1);
  EXPECT_EQ(ChapterListStartIndex(client_view_data::ViewData_ChaptersData(), -1), -1);
}

TEST_F(ChapterProgressTest, CompletingTheLastPartMovesToTheNextChapter) {
  AddChapter({{"a"}, {"b"}});
  AddChapter({{"c"}});
  set.insert("a");
  // Part 1 of chapter 0 is the active one and b is still missing, so no completed part is
  // reported, even though a is already there.
  EXPECT_EQ(AdvanceActiveChapter(data, 0, 1, IsSet()).CompletedPart, std::nullopt);
  set.insert("b");
  // Token b finishes the last part of chapter 0. One call therefore reports the finished pair (0,
  // 1) and also names chapter 1, part 0 as the next goal.
  const auto advance = AdvanceActiveChapter(data, 0, 1, IsSet());
  ASSERT_TRUE(advance.CompletedPart.has_value());
  EXPECT_EQ(*advance.CompletedPart, std::make_pair(0, 1));
  EXPECT_EQ(advance.ActiveChapter, 1);
  EXPECT_EQ(advance.ActiveState.CurrentPart, 0);

  // Part 1 is the last of chapter 0, so the header announces the whole chapter and carries only
  // its number. Part 0 gets the part header with two arguments, chapter and part, both raised by
  // one.
  const auto header = PartCompletedHeader(data, 0, 1);
  EXPECT_EQ(header.TextId, "chapter_fully_completed_header");
  EXPECT_EQ(header.Args, std::vector<uint64_t>{1});
  const auto partHeader = PartCompletedHeader(data, 0, 0);
  EXPECT_EQ(partHeader.TextId, "chapters_part_completed_header");
  EXPECT_EQ(partHeader.Args, (std::vector<uint64_t>{1, 1}));
  EXPECT_EQ(PartCompletedDescription(1, 0).Args, (std::vector<uint64_t>{2, 1}));
  EXPECT_EQ(ChapterTypeId(0), "ch_1");
}

TEST_F(ChapterProgressTest, PlaceholdersProgressTextsAndButtons) {
  auto* c = AddChapter({{"a"}, {"b"}});
  c->set_textname("name");
  // Not completed and at part index 1, which the progress text shows as 2 of 2.
  const ChapterState active{false, 1};
  const auto progress = ChapterPartsProgress(*c, active, true);
  ASSERT_TRUE(progress.has_value());
  EXPECT_EQ(progress->TextId, "label_count_maxcount");
  EXPECT_EQ(progress->Args, (std::vector<uint64_t>{2, 2}));
  // Passing false suppresses the progress of an unfinished chapter, but a completed chapter still
  // gets its own text with the same argument.
  EXPECT_FALSE(ChapterPartsProgress(*c, active, false).has_value());
  EXPECT_EQ(ChapterPartsProgress(*c, {true, 1}, false)->TextId,
            "chapters_all_chapter_parts_completed");
  EXPECT_TRUE(ChapterShowsGoOnButton(*c, active, true));
  EXPECT_STREQ(ChapterUnlockedHeader({true, 1}), "chapters_unlocked_header_done");
  EXPECT_EQ(ChapterHeader(*c, 2)->Args, std::vector<uint64_t>{3});

  // Removing the unlocked objects turns the chapter into a placeholder although its two parts
  // remain, and both the progress text and the go-on button disappear.
  c->clear_unlocked_envobjects();
  EXPECT_TRUE(IsPlaceholderChapter(*c));
  EXPECT_FALSE(ChapterPartsProgress(*c, active, true).has_value());
  EXPECT_FALSE(ChapterShowsGoOnButton(*c, active, true));
  // The header depends on the text name, not on the unlocked objects: it was present while the
  // name was set and is absent once the name is cleared.
  c->clear_textname();
  EXPECT_FALSE(ChapterHeader(*c, 0).has_value());
}

TEST_F(ChapterProgressTest, HintsFallBackOnCommonHits) {
  auto* c = AddChapter({{"a"}});
  c->mutable_parts(0)->add_uniquehits("");
  // Each hint list holds at most one entry in this test, so the expected picks do not depend on
  // the seed.
  Engine::MtRandom random(3);
  EXPECT_EQ(PickChapterHint(data, 0, 0, random), "");
  data.add_commonhits("common");
  EXPECT_EQ(PickChapterHint(data, 0, 0, random), "common");
  // Index -1, the result for no active chapter, is accepted and still draws from the common hints.
  EXPECT_EQ(PickChapterHint(data, -1, 0, random), "common");
  c->mutable_parts(0)->set_uniquehits(0, "unique");
  // A hint of the part itself takes precedence over the common one.
  EXPECT_EQ(PickChapterHint(data, 0, 0, random), "unique");
  EXPECT_EQ(PickChapterHint(data, 0, 7, random), "common");  // a part out of range reads nothing
}

TEST_F(ChapterProgressTest, UnlockedObjectsNeedTheirViews) {
  auto* c = AddChapter({});
  client_view_data::ViewDataEnvObjectsCollection objects;
  try {
    CheckChapterEnvObjects(*c, objects);
    // Reached only if nothing was thrown. The explicit try block is there to check the message,
    // which must name the missing object.
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with sofa not found.");
  }
  (*objects.mutable_envobjectsdata())["sofa"];
  // operator[] on a protobuf map inserts a default entry, so the check asks only that a view
  // exists, not that it has content.
  EXPECT_NO_THROW(CheckChapterEnvObjects(*c, objects));
}

TEST(GradeCongratsTest, LookupsByTheLevelReached) {
  // Going from level 4 to 7 announces 5, 6 and 7, so First is 5 and Count is 3. The old level
  // itself is excluded, which makes 7 to 7 an empty range.
  const auto range = AccountLevelsToAnnounce(4, 7);
  EXPECT_EQ(range.First, 5u);
  EXPECT_EQ(range.Count(), 3u);
  EXPECT_EQ(AccountLevelsToAnnounce(7, 7).Count(), 0u);
  // The widest range must give its full count without wrapping.
  EXPECT_EQ(AccountLevelsToAnnounce(0, UINT32_MAX).Count(), uint64_t{UINT32_MAX});

  client_view_data::ViewData_LevelGrade levels;
  auto& five = (*levels.mutable_levels())[5];
  five.add_unlockeddecorationobject("lamp");
  five.add_unlockeddecorationobject("rug");
  five.add_unlockeddecorationobject("sofa");
  five.set_isunlocknewterritory(true);
  EXPECT_EQ(AccountGradeDecorations(levels, 5).size(), 3u);
  // Level 6 has no entry, which is an ordinary case here and gives an empty list.
  EXPECT_TRUE(AccountGradeDecorations(levels, 6).empty());
  // Two slots take the first two decorations in stored order, and 3 - 2 = 1 is left for Others.
  const auto split = PopupSlots(AccountGradeDecorations(levels, 5), 2);
  EXPECT_EQ(split.Shown, (std::vector<std::string>{"lamp", "rug"}));
  EXPECT_EQ(split.Others, 1u);

  client_view_data::ViewData_BeautyGrade beauty;
  (*beauty.mutable_beautygrades())[3].set_isunlocknewterritory(true);
  (*beauty.mutable_beautygrades())[4].add_unlockeddecorationobject("lamp");
  // Three cases: the flag set, an entry without the flag, and no entry at all.
  EXPECT_TRUE(ShowsNewTerritory(beauty, 3));
  EXPECT_FALSE(ShowsNewTerritory(beauty, 4));
  EXPECT_FALSE(ShowsNewTerritory(beauty, 9));

  client_view_data::ViewDataFlowGradesCollection flow;
  (*flow.mutable_flowgrades())[2];
  (*flow.mutable_flowgrades())[3].add_unlockedenvobject("sofa");
  // The result is a fraction from 0 to 1. Level 2 has an entry and starts at 0, while level 8 has
  // none and reads as full.
  EXPECT_EQ(FlowLevelProgressPercent(FlowGradeOf(flow, 2)), 0.0f);
  EXPECT_EQ(FlowLevelProgressPercent(FlowGradeOf(flow, 8)), 1.0f);
  EXPECT_EQ(FlowLevelRewards(FlowGradeOf(flow, 2)).envobjects_size(), 0);
  const auto rewards = FlowLevelRewards(FlowGradeOf(flow, 3));
  ASSERT_EQ(rewards.envobjects_size(), 1);
  EXPECT_EQ(rewards.envobjects(0).envobjtypeid(), "sofa");
  // Only the type id is filled in from the grade; the count stays at 0, not 1.
  EXPECT_EQ(rewards.envobjects(0).count(), 0u);

  client_view_data::ViewData_Abilities abilities;
  try {
    // Unlike the level lookups above, an unknown ability id is an error.
    FindAbility(abilities, "fast_cook");
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with fast_cook not found.");
  }
}

TEST(ChestAndEventViewTest, RequiredEntries) {
  client_view_data::ViewDataChestsCollection chests;
  (*chests.mutable_chestsdata())["daily"].set_prefab("chest");
  EXPECT_EQ(FindChestView(chests, "daily").prefab(), "chest");
  // The daily chest can be found by id, yet it has no icons set, so the separate icon check
  // rejects it.
  EXPECT_THROW(RequireChestIcons(FindChestView(chests, "daily"), "daily"),
               CoreGame::NullReferenceException);
  EXPECT_THROW(FindChestView(chests, "weekly"), CoreGame::NullReferenceException);

  client_view_data::ViewDataEventsCollection events;
  (*events.mutable_eventsdata())["fest"];
  // Null means that the event exists but has no area decoration.
  EXPECT_EQ(AreaDecoration(FindEventView(events, "fest")), nullptr);
  config_game::ConfigEventTypes config;
  (*config.mutable_eventtypes())["fest"];
  // The check runs from the config to the views: fest appears in both and passes, while fair is
  // added to the config alone and must fail.
  EXPECT_NO_THROW(CheckEventViews(events, config));
  (*config.mutable_eventtypes())["fair"];
  try {
    CheckEventViews(events, config);
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with fair not found.");
  }
}

// One row of the lookup table: the count, whether the request is forced, and the expected wait in
// seconds.
struct CooldownCase {
  int64_t count;
  bool forced;
  uint32_t wait;
};

TEST(RateRequestCooldownTest, GreatestKeyNotAboveTheCount) {
  // Key 3 is inserted before key 1, and protobuf maps promise no iteration order, so the sorted
  // list has to put 1 first by itself.
  client_view_data::RateRequestSettings settings;
  (*settings.mutable_cooldownperiods())[3].set_cooldownperiod(600);
  (*settings.mutable_cooldownperiods())[1].set_cooldownperiod(60);
  const auto periods = SortedCooldownPeriods(settings);
  ASSERT_EQ(periods.front().first, 1u);
  // Count 2 lies between keys 1 and 3 and takes the 60 of key 1; count 5 is past the last key and
  // keeps 600. Forcing removes the wait, and counts of zero or below never have one.
  const CooldownCase cases[] = {{0, false, 0},   {1, false, 60}, {2, false, 60}, {3, false, 600},
                                {5, false, 600}, {5, true, 0},   {-2, false, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(CooldownWaitSeconds(periods, c.count, c.forced), c.wait) << c.count;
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
  // The attempt time and the current time are equal, so this holds only because the wait is 0.
  EXPECT_TRUE(IsCooldownOver(zero, 3, false, 100, 100));
}

TEST(RateRequestCooldownTest, StoredTimesAndTheWait) {
  // A leap day half a minute before midnight: adding 60 seconds must roll over both the day and
  // the month.
  const auto t = ParseRateAttemptTime("2024-02-29 23:59:30");
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(FormatRateAttemptTime(*t), "2024-02-29 23:59:30");
  EXPECT_EQ(FormatRateAttemptTime(*t + 60), "2024-03-01 00:00:30");
  // Rejected in turn: 29 February in a common year, a T separator, a two-digit year and hour 24.
  EXPECT_FALSE(ParseRateAttemptTime("2023-02-29 10:00:00").has_value());
  EXPECT_FALSE(ParseRateAttemptTime("2024-02-28T10:00:00").has_value());
  EXPECT_FALSE(ParseRateAttemptTime("24-02-28 10:00:00").has_value());
  EXPECT_FALSE(ParseRateAttemptTime("2024-02-28 24:00:00").has_value());

  const CooldownPeriods periods = {{1, 60}};
  // The boundary is inclusive: 59 of 60 seconds is too early, exactly 60 is enough.
  EXPECT_FALSE(IsCooldownOver(periods, 1, false, *t, *t + 59));
  EXPECT_TRUE(IsCooldownOver(periods, 1, false, *t, *t + 60));
  EXPECT_TRUE(IsCooldownOver(periods, 1, true, *t, *t));
  // Without a stored attempt there is nothing to wait for, whatever the current time.
  EXPECT_TRUE(IsCooldownOver(periods, 1, false, std::nullopt, 0));

  client_view_data::RateRequestSettings settings;
  settings.set_goodratingthreshold(4);
  // The threshold itself counts as a good rating.
  EXPECT_TRUE(IsGoodRating(settings, 4));
  EXPECT_FALSE(IsGoodRating(settings, 3));
}

}  // namespace
