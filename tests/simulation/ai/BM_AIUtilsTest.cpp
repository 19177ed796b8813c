/*
 * Runs BM_AIUtils::FindBestInteraction over three small objects and checks which interaction each
 * search type picks. The search reaches the objects through two callbacks: one asks an object for
 * its answer at a use point, the other turns an answer into a type and value pair for ranking.
 * Each object logs the questions put to it, so a test can check the order of asking and where it
 * stopped. Random searches draw from a scripted source, which fixes the picks and records the
 * bound of each draw.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "engine/platform/Random.h"
#include "simulation/ai/BM_AIUtils.h"
#include "tests/support/ScriptedRandom.h"

namespace {

struct Interaction {
  std::string name;
  int32_t type = 0;  // the state: 0 for use, 1 for wait, 2 not available
  // Ranks answers of equal type; the smaller value wins.
  float value = 0.0f;
};

// An object that answers one interaction per use point ("" for none).
struct Object {
  std::map<std::string, Interaction> answers;
  std::vector<std::string> asked;
};

class BM_AIUtilsTest : public ::testing::Test {
 protected:
  Interaction* Find(eInteractionSearchType type,
                    Object* lastUsed = nullptr,
                    const std::string& lastPoint = "seat") {
    std::vector<Object*> candidates{&a, &b, &c};
    return BM_AIUtils::FindBestInteraction<Object, Interaction>(
        std::span<Object* const>(candidates), lastUsed, lastPoint, type, scratch,
        [](Object& o, const std::string* point) -> Interaction* {
          const std::string key = point != nullptr ? *point : "";
          // A null point and an empty one share the key "", and both are logged as "-".
          o.asked.push_back(key.empty() ? "-" : key);
          const auto it = o.answers.find(key);
          return it == o.answers.end() ? nullptr : &it->second;
        },
        [](const Interaction& i) {
          return std::pair<int32_t, float>{i.type, i.value};
        });
  }
  std::string Name(const Interaction* i) const { return i != nullptr ? i->name : "none"; }

  Object a, b, c;
  std::vector<Interaction*> scratch;
};

TEST_F(BM_AIUtilsTest, MoreAvailablePrefersTypeThenValueThenOrder) {
  a.answers[""] = {"wait", 1, 0.1f};
  b.answers[""] = {"use", 0, 0.9f};
  // Type outranks value: b's (0, 0.9) beats a's (1, 0.1) although its value is larger.
  EXPECT_EQ(Name(Find(eInteractionSearchType::MoreAvailable)), "use");
  c.answers[""] = {"use too", 0, 0.9f};  // a full tie: the earlier stays
  EXPECT_EQ(Name(Find(eInteractionSearchType::MoreAvailable)), "use");
  c.answers[""] = {"better use", 0, 0.5f};
  EXPECT_EQ(Name(Find(eInteractionSearchType::MoreAvailable)), "better use");
}

TEST_F(BM_AIUtilsTest, TheObjectUsedLastIsAskedFirstWithItsUsePointThenWithNone) {
  b.answers[""] = {"b any", 0, 0.0f};
  c.answers["seat"] = {"c seat", 1, 0.9f};
  c.answers[""] = {"c any", 1, 0.9f};
  // c wins even under MoreAvailable, where its (1, 0.9) would lose to b's (0, 0.0) on rank.
  for (auto type : {eInteractionSearchType::MoreAvailable, eInteractionSearchType::FirstAvailable})
    EXPECT_EQ(Name(Find(type, &c)), "c seat");
  c.answers.erase("seat");
  EXPECT_EQ(Name(Find(eInteractionSearchType::FirstAvailable, &c)), "c any");
  c.answers.clear();
  // Nothing from it: the others as usual.
  EXPECT_EQ(Name(Find(eInteractionSearchType::FirstAvailable, &c)), "b any");
  // Two searches stop at c's seat answer, then two go on to ask with no point. In the last, b
  // answers before c's ordinary turn, so c is not asked a third time.
  EXPECT_EQ(c.asked, (std::vector<std::string>{"seat", "seat", "seat", "-", "seat", "-"}));
}

TEST_F(BM_AIUtilsTest, FirstAvailableTakesTheFirstAnswerInOrder) {
  b.answers[""] = {"b", 2, 0.0f};
  c.answers[""] = {"c", 0, 0.0f};
  // b wins with type 2 although c has type 0, since this search does not rank answers.
  EXPECT_EQ(Name(Find(eInteractionSearchType::FirstAvailable)), "b");
  EXPECT_TRUE(c.asked.empty());
}

TEST_F(BM_AIUtilsTest, RandomPicksUniformlyAmongTheAnswersIgnoringTheLastUsed) {
  a.answers[""] = {"a", 0, 0.0f};
  a.answers["seat"] = {"a seat", 0, 0.0f};
  c.answers[""] = {"c", 0, 0.0f};
  TestSupport::ScriptedRandom random{1, 0};
  Engine::Random::SetSource(&random);
  EXPECT_EQ(Name(Find(eInteractionSearchType::Random, &a)), "c");
  EXPECT_EQ(Name(Find(eInteractionSearchType::Random, &a)), "a");
  // Only a and c answer, so both draws are out of 2: 1 picks c, 0 picks a. The second bound would
  // be 4 if the shared scratch kept the first search's answers.
  EXPECT_EQ(random.Bounds(), (std::vector<int64_t>{2, 2}));
  a.answers.clear();
  c.answers.clear();
  EXPECT_EQ(Find(eInteractionSearchType::Random), nullptr);  // no draw then
  EXPECT_TRUE(random.Exhausted());
  // The source is a local of this test, so it is unhooked before it goes out of scope.
  Engine::Random::SetSource(nullptr);
}

// A search made while another collects its answers (an object that asks
// for its own sub-search) keeps the outer list intact: each searcher
// brings its own scratch.
TEST_F(BM_AIUtilsTest, ARandomSearchInsideAnotherLeavesTheOuterAnswersAlone) {
  a.answers[""] = {"a", 0, 0.0f};
  b.answers[""] = {"b", 0, 0.0f};
  c.answers[""] = {"c", 0, 0.0f};
  // The inner search runs while the outer is still collecting, so it draws first: 0 gives it a,
  // then 2 gives the outer c.
  TestSupport::ScriptedRandom random{0, 2};
  Engine::Random::SetSource(&random);
  std::vector<Interaction*> outerScratch;
  std::vector<Object*> outer{&a, &b, &c};
  Interaction* nested = nullptr;
  Interaction* found = BM_AIUtils::FindBestInteraction<Object, Interaction>(
      std::span<Object* const>(outer), nullptr, "", eInteractionSearchType::Random, outerScratch,
      [&](Object& o, const std::string*) -> Interaction* {
        if (&o == &b)
          nested = Find(eInteractionSearchType::Random);
        return &o.answers[""];
      },
      [](const Interaction& i) {
        return std::pair<int32_t, float>{i.type, i.value};
      });
  EXPECT_EQ(Name(nested), "a");
  EXPECT_EQ(Name(found), "c");
  EXPECT_EQ(outerScratch.size(), 3u);
  EXPECT_EQ(random.Bounds(), (std::vector<int64_t>{3, 3}));
  EXPECT_TRUE(random.Exhausted());
  Engine::Random::SetSource(nullptr);
}

TEST_F(BM_AIUtilsTest, AnUnknownSearchTypeLogsItsNumberAndFindsNothing) {
  a.answers[""] = {"a", 0, 0.0f};
  CoreGame::ScopedLogCapture capture;
  EXPECT_EQ(Find(static_cast<eInteractionSearchType>(7)), nullptr);
  const auto log = capture.EventsOf("BM_AIUtils");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Msg(), "Not implemented SearchType for interactions: '7'");
}

}  // namespace
