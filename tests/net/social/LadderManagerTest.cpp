/*
 * Checks how the ladder manager loads rating tables and the player's own rating, and what it keeps
 * between loads. Results are held by rating type and by period, current or previous, and each load
 * ends in an updated or a failed event that the fixture writes to a journal. Init has to come
 * before a load; otherwise the load fails without a request.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net/profiles/ProfileService.h"
#include "net/social/LadderManager.h"
#include "tests/net/social/SocialFixture.h"

namespace {

using config_common::RatingsType;
using config_common::RatingsTypeGlobalType;
using config_common::RatingsTypeWeeklyType;

// Ratings fall by one from 100, so a rating tells the position of its record: the first has 100,
// the second 99.
ratings::GetRecordsResponse Records(std::initializer_list<const char*> ids) {
  ratings::GetRecordsResponse answer;
  int64_t rating = 100;
  for (const char* id : ids) {
    auto* e = answer.add_ratingrecorditems();
    e->set_userid(id);
    e->set_rating(rating--);
  }
  return answer;
}

class LadderManagerTest : public NetTest::SocialFixture {
 protected:
  LadderManagerTest() {
    // The four events share one signature, so one helper subscribes them all. An entry is the
    // name, the type's number and " prev" for the previous period, as in "ladder 1 prev".
    auto add = [this](CoreGame::IWeakEventArgs2<RatingsType, bool>& event, std::string name) {
      event.AddListener(storage_, [this, name](RatingsType type, bool prev) {
        journal.push_back(name + " " + std::to_string(type) + (prev ? " prev" : ""));
      });
    };
    add(manager.OnLadderUpdated(), "ladder");
    add(manager.OnLadderUpdateFailed(), "ladder failed");
    add(manager.OnUserRatingUpdated(), "rating");
    add(manager.OnUserRatingUpdateFailed(), "rating failed");
  }

  KelvraLib::Impl::ProfileService profiles{&socket, &worker, &session, 1};
  KelvraLib::Social::LadderManager manager{&ratings, &profiles};
  std::vector<std::string> journal;
};

TEST_F(LadderManagerTest, ALoadBeforeInitFailsWithoutACall) {
  manager.LoadLadder(RatingsTypeGlobalType, 0, 10, false);
  manager.LoadUserRating(RatingsTypeGlobalType, false);
  EXPECT_EQ(journal, (std::vector<std::string>{"ladder failed 1", "rating failed 1"}));
  EXPECT_EQ(Calls(), 0u);
}

TEST_F(LadderManagerTest, LaddersAreCachedByTypeAndPeriodASecondLoadIsDroppedSilently) {
  app.data.region = "N";
  manager.Init();
  manager.LoadLadder(RatingsTypeGlobalType, 5, 20, false);
  // This load and the next are dropped while the first is waiting, although type or period differ.
  // No failed event tells the caller.
  manager.LoadLadder(RatingsTypeWeeklyType, 0, 20, false);
  manager.LoadLadder(RatingsTypeGlobalType, 0, 20, true);
  EXPECT_TRUE(journal.empty());
  Frame();
  const auto sent = Sent<ratings::GetRecordsRequest>(0);
  EXPECT_EQ(sent.region(), "N");
  EXPECT_EQ(sent.ratingtype(), 1u);
  EXPECT_EQ(sent.skiprecords(), 5u);
  Answer(200, Records({"a", "b"}).SerializeAsString());
  EXPECT_EQ(journal, std::vector<std::string>{"ladder 1"});
  EXPECT_EQ(Calls(), 1u);
  ASSERT_NE(manager.GetLadder(RatingsTypeGlobalType), nullptr);
  EXPECT_EQ(manager.GetLadder(RatingsTypeGlobalType)->size(), 2u);
  EXPECT_EQ(manager.GetLadder(RatingsTypeWeeklyType), nullptr);
  EXPECT_EQ(manager.GetPrevLadder(RatingsTypeGlobalType), nullptr);

  // Accepted now that the first load is answered. The result goes to the previous period and
  // leaves the current ladder's two records alone.
  manager.LoadLadder(RatingsTypeGlobalType, 0, 20, true);
  Frame();
  Answer(200, Records({"c"}).SerializeAsString());
  manager.LoadLadder(RatingsTypeGlobalType, 0, 20, false);
  Frame();
  Answer(404);
  EXPECT_EQ(journal, (std::vector<std::string>{"ladder 1", "ladder 1 prev", "ladder failed 1"}));
  // A failed load keeps the entry.
  EXPECT_EQ(manager.GetLadder(RatingsTypeGlobalType)->size(), 2u);
  EXPECT_EQ(manager.GetPrevLadder(RatingsTypeGlobalType)->size(), 1u);
}

TEST_F(LadderManagerTest, TheUserRatingIsThePlayersOwnRecordOrNone) {
  manager.Init();
  manager.LoadLadder(RatingsTypeGlobalType, 0, 10, false);
  // A waiting ladder load does not block a rating load: both requests go out and are answered in
  // turn.
  manager.LoadUserRating(RatingsTypeGlobalType, false);
  EXPECT_TRUE(journal.empty());
  Frame();
  Answer(200, Records({"a"}).SerializeAsString());
  Frame();
  const auto sent = Sent<ratings::GetRecordsHaystackRequest>(1);
  EXPECT_EQ(sent.limit(), 10u);
  EXPECT_EQ(sent.region(), "US");
  EXPECT_EQ(sent.userid(), session.userId);
  // The reply holds neighbours too, and the manager picks the record with the session's user id.
  // It is second here, hence the rating of 99.
  Answer(200, Records({"x", session.userId.c_str(), "y"}).SerializeAsString());
  ASSERT_NE(manager.GetUserRating(RatingsTypeGlobalType), nullptr);
  EXPECT_EQ(manager.GetUserRating(RatingsTypeGlobalType)->rating(), 99);

  manager.LoadUserRating(RatingsTypeGlobalType, true);
  Frame();
  // Without the player's own record the load still counts as a success: "rating 1 prev" is raised,
  // but the getter returns null. Callers must check for null even after an update event.
  Answer(200, Records({"x", "y"}).SerializeAsString());
  EXPECT_EQ(manager.GetPrevUserRating(RatingsTypeGlobalType), nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"ladder 1", "rating 1", "rating 1 prev"}));

  // Init again empties only the current ladders.
  manager.Init();
  EXPECT_EQ(manager.GetLadder(RatingsTypeGlobalType), nullptr);
  EXPECT_NE(manager.GetUserRating(RatingsTypeGlobalType), nullptr);
}

}  // namespace
