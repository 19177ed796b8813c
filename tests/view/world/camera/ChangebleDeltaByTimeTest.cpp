/*
 * Checks the consumer that uses up a remaining distance over time. Each call reads a speed from a
 * curve at the size of that distance, multiplies it by the time step, reduces the caller's
 * variable and reports the movement as a step or as the finish. The tests record the reports as
 * text, so their order, sign and amount are compared together.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "view/world/camera/ChangebleDeltaByTime.h"

namespace {

// Steps and finishes in the order they were reported.
struct Reports {
  std::vector<std::string> journal;
  // The returned callbacks hold a pointer to this object, so it must outlive the calls that use
  // them.
  ChangebleDeltaByTime::Action Step() {
    return [this](float d) { journal.push_back("step " + std::to_string(d)); };
  }
  ChangebleDeltaByTime::Action Finish() {
    return [this](float d) { journal.push_back("finish " + std::to_string(d)); };
  }
};

TEST(ChangebleDeltaByTimeTest, TheCurveAtTheRemainingDistanceTimesTheStepIsConsumed) {
  struct Case {
    const char* label;
    float distance, deltaTime;
    const char* report;
    float left;
  };
  // A curve worth 6 at a distance of 5.
  const Case cases[] = {
      {"a step past the rest finishes with the exact rest", 5.0f, 1.0f, "finish 5.000000", 0.0f},
      {"a shorter step moves by the curve times the time", 5.0f, 0.5f, "step 3.000000", 2.0f},
      {"a negative distance finishes with its negative rest", -5.0f, 1.0f, "finish -5.000000",
       0.0f},
      {"a negative distance steps backwards", -5.0f, 0.5f, "step -3.000000", -2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ChangebleDeltaByTime consumer;
    consumer.speedByDistance = Engine::AnimationCurve::Flat(0.0f, 6.0f, 10.0f, 6.0f);
    Reports reports;
    // The distance is changed in place, so the constant case is copied first.
    float d = c.distance;
    consumer.ChangeDeltaByTime(d, c.deltaTime, reports.Step(), reports.Finish());
    // A call reports a step or a finish, not both. At speed 6, a full second could cover 6, more
    // than the 5 left, so it finishes with 5; half a second covers 3 and leaves 2.
    EXPECT_EQ(reports.journal, std::vector<std::string>{c.report});
    EXPECT_FLOAT_EQ(d, c.left);
  }
}

TEST(ChangebleDeltaByTimeTest, TheDefaultCurveIsReadAtTheAbsoluteDistance) {
  // Speed 7 at a distance of 5 either way (the curve read at |d|).
  ChangebleDeltaByTime consumer;
  Reports reports;
  float d = -5.0f;
  // 7 * 0.1 = 0.7 is taken off towards zero, so -5 becomes -4.3.
  consumer.ChangeDeltaByTime(d, 0.1f, reports.Step(), reports.Finish());
  EXPECT_EQ(reports.journal, std::vector<std::string>{"step -0.700000"});
  EXPECT_FLOAT_EQ(d, -4.3f);
}

TEST(ChangebleDeltaByTimeTest, AStopWaitsForADistanceThenFinishesWithNothing) {
  ChangebleDeltaByTime consumer;
  Reports reports;
  // The request is made while there is no distance, and it must stay pending until there is one.
  consumer.Stop();
  float d = 0.0f;
  consumer.ChangeDeltaByTime(d, 1.0f, reports.Step(), reports.Finish());
  EXPECT_TRUE(reports.journal.empty());  // nothing to stop yet
  EXPECT_TRUE(consumer.IsNeedStop());

  d = 3.0f;
  consumer.ChangeDeltaByTime(d, 0.1f, reports.Step(), reports.Finish());
  // The finish reports 0 because the 3 is thrown away, not travelled; a caller that adds up the
  // reports stays where it is.
  EXPECT_EQ(reports.journal, std::vector<std::string>{"finish 0.000000"});
  EXPECT_EQ(d, 0.0f);
  EXPECT_FALSE(consumer.IsNeedStop());

  d = 3.0f;  // the request is spent: the next frame moves again
  consumer.ChangeDeltaByTime(d, 0.1f, reports.Step(), reports.Finish());
  EXPECT_EQ(reports.journal.size(), 2u);
  EXPECT_LT(d, 3.0f);
}

TEST(ChangebleDeltaByTimeTest, AnAlmostZeroDistanceIsLeftAlone) {
  ChangebleDeltaByTime consumer;
  Reports reports;
  float d = 1e-44f;  // under the floor of the approximate comparison
  consumer.ChangeDeltaByTime(d, 1.0f, reports.Step(), reports.Finish());
  EXPECT_TRUE(reports.journal.empty());
  // The comparison is exact because the tiny rest must be left as it was, not set to zero.
  EXPECT_EQ(d, 1e-44f);
}

}  // namespace
