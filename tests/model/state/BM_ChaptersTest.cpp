/*
 * Checks how chapters and their parts complete as simple tokens arrive, on three small chapters
 * built in the fixture's constructor. Tokens t1 to t6 carry the numbers 1 to 6, and Set takes the
 * numbers now held, writes them to the shared document, applies it and flushes. A listener records
 * each completed part as a zero-based (chapter, part) pair, which the tests compare with the
 * active chapter and part.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/state/BM_Chapter.h"
#include "model/state/BM_Chapters.h"
#include "model/state/BM_Narrative.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::BM_Chapters;

class ChaptersTest : public ModelTest::ModelFixture {
 protected:
  ChaptersTest() {
    for (int i = 1; i <= 6; ++i)
      configs.AddSimpleToken("t" + std::to_string(i), static_cast<uint32_t>(i));
    // ch_1: [t1], [t2]; ch_2: [t3], [], [t4]; ch_3: [t5], [t6].
    Chapter({{"t1"}, {"t2"}});
    Chapter({{"t3"}, {}, {"t4"}});
    Chapter({{"t5"}, {"t6"}});
    // The chapters must be in the config before Load and CreateModel, and the listener needs the
    // finished model, so it is added last.
    Load();
    CreateModel();
    Chapters().ChapterPartCompleted().AddListener(
        listener, [this](int32_t chapter, int32_t part) { done.emplace_back(chapter, part); });
  }
  void Chapter(std::vector<std::vector<std::string>> parts) {
    auto* chapter = configs.chaptersView.add_chapters();
    chapter->add_unlocked_envobjects("sofa");
    for (const auto& tokens : parts) {
      auto* part = chapter->add_parts();
      for (const std::string& token : tokens)
        part->add_simpletokensforcomplete(token);
    }
  }
  BM_Chapters& Chapters() { return Root().Narrative()->Chapters(); }
  void Set(std::vector<int32_t> bits) {
    ModelTest::SetSimpleTokens(doc, bits);
    ApplyAndFlush(doc);
  }

  pdata::PDataGameBase doc;
  CoreGame::WeakCallbacksStorage listener;
  std::vector<std::pair<int32_t, int32_t>> done;
};

TEST_F(ChaptersTest, TheFirstOpenChapterIsActive) {
  EXPECT_EQ(BM_Chapters::GetChapterTypeId(1), "ch_2");
  ASSERT_EQ(Chapters().AllChapters().size(), 3u);
  EXPECT_EQ(Chapters().ActiveChapterIndex(), 0);
  EXPECT_EQ(Chapters().ActiveChapter()->ChapterTypeId(), "ch_1");
  EXPECT_EQ(Chapters().ActiveChapter()->CurrentPart(), 0);
  EXPECT_FALSE(Chapters().ActiveChapter()->IsDummy());
}

TEST_F(ChaptersTest, PartsCompleteOneEventEachAndSkipEmptyParts) {
  Set({1});
  EXPECT_EQ(done, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
  EXPECT_EQ(Chapters().ActiveChapter()->CurrentPart(), 1);
  // Tokens 2 and 3 arrive together, yet only (0, 1) is recorded: ch_2 moves straight to part 2
  // with no event for its first two parts.
  Set({1, 2, 3});  // ch_1 ends; ch_2's first part is held and its second is empty
  EXPECT_EQ(done, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {0, 1}}));
  EXPECT_TRUE(Chapters().AllChapters()[0]->IsCompletedNow());
  EXPECT_FALSE(Chapters().AllChapters()[0]->IsActiveNow());
  EXPECT_EQ(Chapters().ActiveChapterIndex(), 1);
  EXPECT_EQ(Chapters().ActiveChapter()->CurrentPart(), 2);
  Set({1, 2, 3, 4, 5, 6});
  // The last record is ch_2's third part; ch_3, whose tokens came in the same batch, adds nothing
  // after it.
  EXPECT_EQ(done.back(), (std::pair<int32_t, int32_t>{1, 2}));
  EXPECT_EQ(Chapters().ActiveChapter(), nullptr);
  // Once all three chapters are complete, none is active: the pointer is null and the index is -1.
  EXPECT_EQ(Chapters().ActiveChapterIndex(), -1);
  EXPECT_TRUE(Chapters().GetLastChapter()->IsCompletedNow());
}

}  // namespace
