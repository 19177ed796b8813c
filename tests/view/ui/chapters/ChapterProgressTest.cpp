/*
 * Checks the rules that work out chapter progress, using hand-built chapter data and no scene or
 * widgets. The rules take the chapter data and a predicate that tells which simple tokens are set;
 * a test inserts tokens and calls again to see the state move on. Chapters and parts are indexed
 * from zero, while the numbers in the texts count from one. An index of -1 means that no chapter
 * is active.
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
#include "view/ui/chapters/ChapterProgress.h"

namespace {

using namespace ViewRules;

class ChapterProgressTest : public ::testing::Test {
 protected:
  // Each inner list is one part with the tokens it needs: {{"a"}, {}, {"b"}} makes three parts,
  // the middle one needing nothing.
  client_view_data::ViewData_Chapter* AddChapter(
      std::initializer_list<std::initializer_list<const char*>> parts) {
    auto* c = data.add_chapters();
    // One unlocked object keeps the chapter from counting as a placeholder; the placeholder test
    // clears it for that reason.
    c->add_unlocked_envobjects("sofa");
    for (auto tokens : parts) {
      auto* p = c->add_parts();
      for (const char* t : tokens)
        p->add_simpletokensforcomplete(t);
    }
    return c;
  }
  // The predicate reads `set` when it is called, not when it is made, so tokens inserted later are
  // seen.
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
  const auto s = EvaluateChapter(data.chapters(1), IsSet());
  EXPECT_FALSE(s.Completed);
  // Part 0 has its token and part 1 needs none, so the first incomplete part is 2.
  EXPECT_EQ(s.CurrentPart, 2);
  EXPECT_EQ(FindActiveChapter(data, IsSet()), 1);
  set.insert("b");
  const auto done = EvaluateChapter(data.chapters(1), IsSet());
  EXPECT_TRUE(done.Completed);
  // A finished chapter stays on its last part, 2, and does not run past it to 3.
  EXPECT_EQ(done.CurrentPart, 2);
  EXPECT_EQ(FindActiveChapter(data, IsSet()), -1);
  // With no active chapter the list starts at the last of the two, index 1; with no chapters there
  // is none, so -1.
  EXPECT_EQ(ChapterListStartIndex(data, -1), 1);
  EXPECT_EQ(ChapterListStartIndex(client_view_data::ViewData_ChaptersData(), -1), -1);
}

TEST_F(ChapterProgressTest, CompletingTheLastPartMovesToTheNextChapter) {
  AddChapter({{"a"}, {"b"}});
  AddChapter({{"c"}});
  set.insert("a");
  // Part 1 needs "b", and "a" belongs to the part before it, so nothing has been completed yet.
  EXPECT_EQ(AdvanceActiveChapter(data, 0, 1, IsSet()).CompletedPart, std::nullopt);
  set.insert("b");
  const auto advance = AdvanceActiveChapter(data, 0, 1, IsSet());
  ASSERT_TRUE(advance.CompletedPart.has_value());
  EXPECT_EQ(*advance.CompletedPart, std::make_pair(0, 1));
  EXPECT_EQ(advance.ActiveChapter, 1);
  EXPECT_EQ(advance.ActiveState.CurrentPart, 0);

  // Part 1 is the last of chapter 0, so the header speaks of the whole chapter, with 0 + 1 = 1.
  // Part 0 gets the part header with chapter and part, {1, 1}.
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
  // Not completed, and at part index 1, which the progress text shows as 2 of 2.
  const ChapterState active{false, 1};
  const auto progress = ChapterPartsProgress(*c, active, true);
  ASSERT_TRUE(progress.has_value());
  EXPECT_EQ(progress->TextId, "label_count_maxcount");
  EXPECT_EQ(progress->Args, (std::vector<uint64_t>{2, 2}));
  EXPECT_FALSE(ChapterPartsProgress(*c, active, false).has_value());
  // The completed text comes even with the last argument false, where an unfinished chapter gives
  // no progress.
  EXPECT_EQ(ChapterPartsProgress(*c, {true, 1}, false)->TextId,
            "chapters_all_chapter_parts_completed");
  EXPECT_TRUE(ChapterShowsGoOnButton(*c, active, true));
  EXPECT_STREQ(ChapterUnlockedHeader({true, 1}), "chapters_unlocked_header_done");
  EXPECT_EQ(ChapterHeader(*c, 2)->Args, std::vector<uint64_t>{3});

  // Without unlocked objects the chapter is a placeholder and loses its progress and button. The
  // header depends on the name instead, and goes when that is cleared.
  c->clear_unlocked_envobjects();
  EXPECT_TRUE(IsPlaceholderChapter(*c));
  EXPECT_FALSE(ChapterPartsProgress(*c, active, true).has_value());
  EXPECT_FALSE(ChapterShowsGoOnButton(*c, active, true));
  c->clear_textname();
  EXPECT_FALSE(ChapterHeader(*c, 0).has_value());
}

TEST_F(ChapterProgressTest, HintsFallBackOnCommonHits) {
  auto* c = AddChapter({{"a"}});
  // An empty hint counts as none, so the pick falls through to the common ones, and to an empty
  // string while those are missing too.
  c->mutable_parts(0)->add_uniquehits("");
  // The seed is fixed, and no pick below has more than one usable hint, so the results do not
  // depend on the random order.
  Engine::MtRandom random(3);
  EXPECT_EQ(PickChapterHint(data, 0, 0, random), "");
  data.add_commonhits("common");
  EXPECT_EQ(PickChapterHint(data, 0, 0, random), "common");
  EXPECT_EQ(PickChapterHint(data, -1, 0, random), "common");
  c->mutable_parts(0)->set_uniquehits(0, "unique");
  EXPECT_EQ(PickChapterHint(data, 0, 0, random), "unique");
  EXPECT_EQ(PickChapterHint(data, 0, 7, random), "common");  // a part out of range reads nothing
}

TEST_F(ChapterProgressTest, UnlockedObjectsNeedTheirViews) {
  auto* c = AddChapter({});
  client_view_data::ViewDataEnvObjectsCollection objects;
  try {
    CheckChapterEnvObjects(*c, objects);
    // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with sofa not found.");
  }
  (*objects.mutable_envobjectsdata())["sofa"];
  // Indexing the map has inserted an empty entry for "sofa", and that is enough: the check asks
  // whether a view exists, not what it holds.
  EXPECT_NO_THROW(CheckChapterEnvObjects(*c, objects));
}

}  // namespace
